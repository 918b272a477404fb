// Build tool for the page's benchmark: writes a plain HTML page that shows the window a stored
// layout describes, with the elements a web developer would pick (positioned <div>s for labels
// and panels, <input type=text>, <select>, <button>) at the layout's pixels, in its fonts
// (Liberation Sans as web fonts served beside the page) and colours, and nothing of our
// program: no WebAssembly and no component model. Its one script makes each button put its
// caption and a count in the panel's caption, so that a click has an answer to paint. It is the
// yardstick for what the program adds to showing the same window in the browser.
//
//   plain_page_generator LAYOUT OUTPUT.html TITLE
//
// A class or property it does not know stops it, so that the yardstick follows the layout or
// the build says why it cannot.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/support/layout_look.h"
#include "platform/layout_reader.h"

namespace {

using tallymere::LayoutObject;
using tallymere::bench::fail;
using tallymere::bench::Font;
using tallymere::bench::Look;
using tallymere::bench::lookOf;

// The colours a theme gives, as CSS system colours.
const std::map<std::string, std::string> kSystemColors = {
    {"clWindow", "Field"},       {"clWindowText", "FieldText"}, {"clBtnFace", "ButtonFace"},
    {"clBtnText", "ButtonText"}, {"clBtnHighlight", "Canvas"},  {"clBtnShadow", "GrayText"}};

std::string cssColor(const LayoutObject& object, const std::string& name) {
    if (const auto rgb = tallymere::bench::kRgb.find(name); rgb != tallymere::bench::kRgb.end()) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06x", rgb->second);
        return hex;
    }
    if (const auto system = kSystemColors.find(name); system != kSystemColors.end())
        return system->second;
    fail(object, "unknown colour " + name);
}

// Text as HTML, with '&' marking the next letter as an accelerator ("&&" is one '&').
std::string html(const std::string& text, bool accelerators) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (accelerators && c == '&' && i + 1 < text.size() && text[i + 1] != '&') {
            out += "<u>" + html(text.substr(i + 1, 1), false) + "</u>";
            ++i;
            continue;
        }
        if (accelerators && c == '&') ++i;  // "&&"
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string px(int value) { return std::to_string(value) + "px"; }

std::string cssFont(const Font& font) {
    return std::string(font.bold ? "bold " : "") + px(font.pixels()) + " '" + font.linuxFace() +
           "', sans-serif";
}

class Generator {
  public:
    explicit Generator(std::ostream& out) : out_(out) {}

    void write(const LayoutObject& root, const std::string& title) {
        const Look look = lookOf(root, Font{});
        const std::string background =
            look.color.empty() ? "ButtonFace" : cssColor(root, look.color);
        for (const auto& child : root.children) control(child, look.font, background, 0);
        out_ << "<!DOCTYPE html>\n<!-- Written by plain_page_generator from the layout "
             << root.name << ". -->\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
             << "<title>" << html(title, false) << "</title>\n<style>\n"
             << "@font-face { font-family: 'Liberation Sans'; font-weight: normal;"
                " src: url(LiberationSans-Regular.ttf) format('truetype'); }\n"
             << "@font-face { font-family: 'Liberation Sans'; font-weight: bold;"
                " src: url(LiberationSans-Bold.ttf) format('truetype'); }\n"
             << "html, body { margin: 0; height: 100%; background: #3a6ea5; }\n"
             << "#form { position: absolute; left: 50%; top: 50%; overflow: hidden;"
             << " width: " << px(look.clientAreaWidth())
             << "; height: " << px(look.clientAreaHeight())
             << "; margin: " << px(-look.clientAreaHeight() / 2) << " 0 0 "
             << px(-look.clientAreaWidth() / 2) << "; background: " << background
             << "; color: " << cssColor(root, look.font.color) << "; font: " << cssFont(look.font)
             << "; }\n"
             << "#form > *, .panel > * { position: absolute; box-sizing: border-box; margin: 0;"
                " font: inherit; }\n"
             << "#form .caption { position: static; }\n"
             << "</style>\n</head>\n<body>\n<div id=\"form\">\n"
             << body_.str() << "</div>\n<script>\n"
             << kScript << "</script>\n</body>\n</html>\n";
    }

  private:
    static constexpr const char* kScript =
        "'use strict';\n"
        "let clicks = 0;\n"
        "const caption = document.querySelector('.panel .caption');\n"
        "for (const button of document.querySelectorAll('#form button'))\n"
        "  button.addEventListener('click', () => {\n"
        "    caption.textContent = button.textContent + ' ' + ++clicks;\n"
        "  });\n";

    void control(const LayoutObject& object, const Font& parentFont,
                 const std::string& parentBackground, int parentBorder) {
        if (tallymere::bench::isMenu(object)) return;
        const Look look = lookOf(object, parentFont);
        const std::string& c = object.className;
        const std::string background =
            look.color.empty() ? parentBackground : cssColor(object, look.color);
        std::string style =
            "left: " + px(look.left - parentBorder) + "; top: " + px(look.top - parentBorder) + ";";
        const bool sized = !(c == "TLabel" && look.autoSize && !look.wordWrap);
        if (sized) style += " width: " + px(look.width) + ";";
        if (sized && !(c == "TLabel" && look.autoSize))
            style += " height: " + px(look.height) + ";";
        if (look.ownFont)
            style += " font: " + cssFont(look.font) +
                     "; color: " + cssColor(object, look.font.color) + ";";
        if (!look.color.empty() || (c == "TLabel" && !look.transparent))
            style += " background: " + background + ";";
        const std::string open = " id=\"" + object.name + "\" style=\"";
        int border = 0;
        if (c == "TLabel") {
            if (!look.wordWrap) style += " white-space: pre;";
            body_ << "<div" << open << style << "\">" << html(look.caption, true) << "</div>\n";
        } else if (c == "TEdit") {
            body_ << "<input type=\"text\"" << open << style << "\" value=\""
                  << html(look.text, false) << "\">\n";
        } else if (c == "TComboBox") {
            body_ << "<select" << open << style << "\">";
            for (const std::string& item : look.items)
                body_ << "<option>" << html(item, false) << "</option>";
            body_ << "</select>\n";
        } else if (c == "TBitBtn") {
            body_ << "<button type=\"button\"" << open << style << "\">" << html(look.caption, true)
                  << "</button>\n";
        } else if (c == "TPanel") {
            const int outer = tallymere::bench::bevelCut(object, look.bevelOuter);
            const int inner = tallymere::bench::bevelCut(object, look.bevelInner);
            border = look.bevelWidth * ((outer != 0) + (inner != 0));
            // Two edges cut opposite ways are a ridge or a groove; one is a raised or sunk edge.
            const int first = outer != 0 ? outer : inner;
            const char* edge = outer != 0 && inner == -outer ? (outer > 0 ? "ridge" : "groove")
                               : first > 0                   ? "outset"
                                                             : "inset";
            if (border > 0) style += " border: " + px(border) + " " + edge + " " + background + ";";
            style += " display: flex; align-items: center; justify-content: center;";
            body_ << "<div class=\"panel\"" << open << style << "\"><span class=\"caption\">"
                  << html(look.caption, true) << "</span>\n";
        } else {
            fail(object, "unknown class " + c);
        }
        for (const auto& child : object.children) control(child, look.font, background, border);
        if (c == "TPanel") body_ << "</div>\n";
    }

    std::ostream& out_;
    std::ostringstream body_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LAYOUT OUTPUT.html TITLE\n", argv[0]);
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::ostringstream text;
        text << in.rdbuf();
        const LayoutObject root = tallymere::readLayout(text.str());
        std::ostringstream page;
        Generator(page).write(root, argv[3]);
        std::ofstream out(argv[2], std::ios::binary);
        out << page.str();
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.what());
        return 1;
    }
    return 0;
}
