// Build tool: writes the window's first frame as static HTML from a stored layout of the main
// form, for the page's index.html, so that the browser paints the window before the program's
// code has arrived: the form's frame and title strip as the page shows them, and each control at
// the layout's geometry, in its fonts and colours (labels and captions as text, boxes, lists,
// buttons and panels as their faces). It is a picture, hidden from screen readers and inert; the
// page removes it once the program shows its form.
//
//   first_frame_generator LAYOUT OUTPUT.html SCREEN-CLASS
//
// SCREEN-CLASS is the layout's class, "wide" (the desktop layout) or "narrow": the frame of each
// is shown on the screens the program lays that layout out for. A class it does not know, or a
// component class, stops it.
#include <cstdio>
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

const char* const kFamily = "'Liberation Sans','Liberation Sans fallback',sans-serif";

// A caption as shown: "&&" is "&", and the accelerator's letter underlined.
std::string shownCaption(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&') {
                out += "<u>" + htmlEscaped(std::string(1, caption[i])) + "</u>";
                continue;
            }
        }
        out += htmlEscaped(std::string(1, caption[i]));
    }
    return out;
}

// The page's pixel size of a layout's font: a negative height is the character height, a
// positive one the whole line of the old face (16 pixels for 13).
std::string font(const Font& f) {
    const int pixels = f.height < 0 ? -f.height : (f.height * 13 + 8) / 16;
    return std::string(f.bold ? "bold " : "") + std::to_string(pixels) + "px " + kFamily;
}

const char* const kRaised = "box-shadow:inset -1px -1px #000,inset 1px 1px #fff,"
                            "inset -2px -2px #a0a0a0,inset 2px 2px #e3e3e3";

class Generator {
  public:
    explicit Generator(std::ostream& out) : out_(out) {}

    void write(const LayoutObject& root, const std::string& screenClass) {
        const Look look = lookOf(root, Font{});
        std::ostringstream body;
        for (const auto& child : root.children) control(child, look.font, body);
        out_ << "<div class=\"tm-first tm-first-" << screenClass << "\" aria-hidden=\"true\" inert>"
             << "<div class=\"tm-title\">" << htmlEscaped(look.caption) << "</div>"
             << "<div style=\"position:relative;overflow:hidden;width:" << look.formClientWidth()
             << "px;height:" << look.formClientHeight()
             << "px;background:" << pageCssColor(root, look.color.empty() ? "clBtnFace" : look.color)
             << ";font:" << font(look.font) << "\">\n"
             << body.str() << "</div></div>\n";
    }

  private:
    void control(const LayoutObject& object, const Font& parentFont, std::ostream& out) {
        if (object.className == "TPopupMenu" || object.className == "TMenuItem") return;
        const Look look = lookOf(object, parentFont);
        std::string style = "left:" + std::to_string(look.left) + "px;top:" +
                            std::to_string(look.top) + "px;width:" + std::to_string(look.width) +
                            "px;height:" + std::to_string(look.height) + "px";
        const std::string& c = object.className;
        if (c == "TLabel") {
            style += ";font:" + font(look.font) + ";color:" + pageCssColor(object, look.font.color);
            if (!look.color.empty() && !look.transparent)
                style += ";background:" + pageCssColor(object, look.color);
            if (!look.wordWrap) style += ";white-space:pre";
            out << "<div style=\"" << style << "\">" << shownCaption(look.caption) << "</div>\n";
        } else if (c == "TEdit") {
            out << "<div class=\"tm-first-edit\" style=\"" << style << "\">" << htmlEscaped(look.text)
                << "</div>\n";
        } else if (c == "TComboBox") {
            out << "<div class=\"tm-first-list\" style=\"" << style << "\">"
                << htmlEscaped(look.items.empty() ? std::string() : look.items.front()) << "</div>\n";
        } else if (c == "TBitBtn") {
            style += ";font:" + font(look.font) + ";color:" + pageCssColor(object, look.font.color) + ";" +
                     kRaised;
            out << "<div class=\"tm-first-button\" style=\"" << style << "\">"
                << shownCaption(look.caption) << "</div>\n";
        } else if (c == "TPanel") {
            style += ";background:" + pageCssColor(object, look.color.empty() ? "clBtnFace" : look.color);
            if (look.bevelOuter == "bvRaised")
                style += ";box-shadow:inset -1px -1px #a0a0a0,inset 1px 1px #fff";
            out << "<div id=\"tm-first-" << object.name << "\" style=\"" << style << "\">\n";
            for (const auto& child : object.children) control(child, look.font, out);
            out << "</div>\n";
        } else {
            fail(object, "unknown class " + c);
        }
    }

    std::ostream& out_;
};

}  // namespace

int main(int argc, char** argv) {
    return tallymere::bench::runGenerator(
        argc, argv, 3, "LAYOUT OUTPUT.html SCREEN-CLASS",
        [](const LayoutObject& root, char** rest) {
            const std::string screenClass = rest[0];
            if (screenClass != "wide" && screenClass != "narrow")
                throw std::runtime_error("no screen class \"" + screenClass + "\" (wide, narrow)");
            std::ostringstream page;
            Generator(page).write(root, screenClass);
            return page.str();
        });
}
