// Build tool for the page's benchmark: writes a plain HTML page that shows the window a stored
// layout describes with the elements a web programmer would pick (<div> for labels and panels,
// <input>, <select>, <button>) at the layout's geometry, in its colours and the system's sans-serif
// face (no web font), with the small script given inline and no WebAssembly. It is the yardstick
// for what the program adds to showing the same window in a browser.
//
//   plain_page_generator LAYOUT OUTPUT.html TITLE SCRIPT.js
//
// A class it does not know stops it, so that the yardstick follows the layout.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/model/tools/layout_look.h"

namespace {

using tallymere::LayoutObject;
using tallymere::bench::fail;
using tallymere::bench::htmlEscaped;
using tallymere::bench::pageCssColor;
using tallymere::bench::Look;
using tallymere::bench::lookOf;
using Font = tallymere::bench::LookFont;

// A caption without its accelerator marks.
std::string shownCaption(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The ampersand is dropped and the character after it is copied unexamined, so "&Close"
        // gives "Close" and "A && B" gives "A & B". An ampersand at the very end marks nothing and
        // stays.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

// The layouts' faces are old bitmap faces; the plain page sets its text in the system's own.
std::string font(const Font& f) {
    return std::string(f.bold ? "bold " : "") +
           std::to_string(f.height < 0 ? -f.height : f.height) + "px sans-serif";
}

class Generator {
  public:
    explicit Generator(std::ostream& out) : out_(out) {}

    void write(const LayoutObject& root, const std::string& title, const std::string& script) {
        const Look look = lookOf(root, Font{});
        std::ostringstream body;
        for (const auto& child : root.children) control(child, look.font, body);
        out_ << "<!DOCTYPE html>\n<!-- Written by plain_page_generator from the layout "
             << root.name << ". -->\n<html lang=\"en\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                "content=\"width=device-width, initial-scale=1\"><title>"
             << htmlEscaped(title) << "</title>\n<style>\n"
             << "body{margin:0;height:100vh;display:flex;align-items:center;"
                "justify-content:center;background:#3a6ea5}\n"
             << ".form{position:relative;width:" << look.formClientWidth()
             << "px;height:" << look.formClientHeight()
             << "px;background:" << pageCssColor(root, look.color.empty() ? "clBtnFace" : look.color)
             << ";font:" << font(look.font) << "}\n"
             << ".form *{position:absolute;box-sizing:border-box;margin:0;white-space:pre-wrap}\n"
             << "</style></head><body><div class=\"form\">\n"
             << body.str() << "</div>\n<script>\n"
             << script << "</script>\n</body></html>\n";
    }

  private:
    void control(const LayoutObject& object, const Font& parentFont, std::ostream& out) {
        if (object.className == "TPopupMenu" || object.className == "TMenuItem") return;
        const Look look = lookOf(object, parentFont);
        std::string style =
            "left:" + std::to_string(look.left) + "px;top:" + std::to_string(look.top) +
            "px;width:" + std::to_string(look.width) + "px;height:" + std::to_string(look.height) +
            "px;font:" + font(look.font) + ";color:" + pageCssColor(object, look.font.color);
        if (!look.color.empty()) style += ";background:" + pageCssColor(object, look.color);
        const std::string& c = object.className;
        const std::string attributes = "id=\"" + object.name + "\" style=\"" + style + "\"";
        if (c == "TLabel") {
            out << "<div " << attributes << ">" << htmlEscaped(look.caption) << "</div>\n";
        } else if (c == "TEdit") {
            out << "<input type=\"text\" " << attributes << (firstInput_ ? " autofocus" : "")
                << " value=\"" << htmlEscaped(look.text) << "\">\n";
            firstInput_ = false;
        } else if (c == "TComboBox") {
            out << "<select " << attributes << ">";
            for (const std::string& item : look.items)
                out << "<option>" << htmlEscaped(item) << "</option>";
            out << "</select>\n";
        } else if (c == "TBitBtn") {
            out << "<button type=\"button\" " << attributes << ">"
                << htmlEscaped(shownCaption(look.caption)) << "</button>\n";
        } else if (c == "TPanel") {
            out << "<div " << attributes << ">\n";
            for (const auto& child : object.children) control(child, look.font, out);
            out << "</div>\n";
            return;
        } else {
            fail(object, "unknown class " + c);
        }
    }

    std::ostream& out_;
    bool firstInput_ = true;
};

}  // namespace

int main(int argc, char** argv) {
    return tallymere::bench::runGenerator(
        argc, argv, 4, "LAYOUT OUTPUT.html TITLE SCRIPT.js",
        [](const LayoutObject& root, char** rest) {
            std::ifstream in(rest[1], std::ios::binary);
            if (!in) throw std::runtime_error(std::string("cannot read ") + rest[1]);
            std::ostringstream script, page;
            script << in.rdbuf();
            if (script.str().find("</") != std::string::npos)
                throw std::runtime_error(std::string(rest[1]) + " cannot go inline: it has \"</\"");
            Generator(page).write(root, rest[0], script.str());
            return page.str();
        });
}
