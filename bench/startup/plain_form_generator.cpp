// Build tool for the start-up benchmark: writes the C++ source of a plain Qt
// Widgets program that shows the window a stored layout describes, with the
// widgets a Qt programmer would pick (QLabel, QLineEdit, QComboBox,
// QPushButton, QFrame) at the layout's geometry, in its fonts and colours, with
// the program's icon and the buttons' glyphs, and nothing of our window layer.
// It is the yardstick for what our layer adds to showing the same window.
//
//   plain_form_generator LAYOUT OUTPUT.cpp TITLE ICON_RESOURCE
//
// A class or property it does not know stops it, so that the yardstick follows
// the layout or the build says why it cannot.
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/model/tools/layout_look.h"

namespace {

using tallymere::LayoutObject;
using tallymere::bench::fail;
using tallymere::bench::Look;
using tallymere::bench::lookOf;
using Font = tallymere::bench::LookFont;

// Faces the layouts name that Linux has not, and the face that stands in.
const std::map<std::string, std::string> kFaces = {{"MS Sans Serif", "Liberation Sans"},
                                                   {"System", "Liberation Sans"}};

const std::map<std::string, std::string> kThemeRoles = {
    {"clWindow", "Base"},        {"clWindowText", "Text"},    {"clBtnFace", "Button"},
    {"clBtnText", "ButtonText"}, {"clBtnHighlight", "Light"}, {"clBtnShadow", "Dark"}};

std::string qstring(const std::string& text) {
    return "QString::fromUtf8(" + tallymere::bench::stringLiteral(text) + ")";
}

// The Qt expression for a colour the layout names.
std::string colorExpression(const LayoutObject& object, const std::string& name) {
    if (const auto rgb = tallymere::bench::fixedRgb(name)) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "QColor(QRgb(0x%06X))", *rgb);
        return hex;
    }
    if (const auto role = kThemeRoles.find(name); role != kThemeRoles.end())
        return "QApplication::palette().color(QPalette::" + role->second + ")";
    fail(object, "unknown colour " + name);
}

class Generator {
  public:
    explicit Generator(std::ostream& out) : out_(out) {}

    void write(const LayoutObject& root, const std::string& title, const std::string& icon) {
        const Look look = lookOf(root, Font{});
        std::ostringstream body;
        body_ = &body;
        const int clientWidth = look.formClientWidth();
        const int clientHeight = look.formClientHeight();
        line("QApplication::setWindowIcon(QIcon(" + qstring(icon) + "));");
        line("QWidget form;");
        line("form.setWindowTitle(" + qstring(title) + ");");
        line("form.setFixedSize(" + std::to_string(clientWidth) + ", " +
             std::to_string(clientHeight) + ");");
        line("form.setFont(" + fontVariable(look.font) + ");");
        line("form.setPalette(" + paletteVariable(root, look.font.color, look.color) + ");");
        line("form.setAutoFillBackground(true);");
        for (const auto& child : root.children) control(child, "&form", look.font);
        line("const QRect screen = QGuiApplication::primaryScreen()->geometry();");
        line("form.move(screen.center() - QPoint(" + std::to_string(look.width / 2) + ", " +
             std::to_string(look.height / 2) + "));");
        line("form.show();");
        line("return app.exec();");

        out_ << "// Written by plain_form_generator from the layout " << root.name << ".\n"
             << "#include <QApplication>\n#include <QComboBox>\n#include <QFrame>\n"
             << "#include <QIcon>\n#include <QLabel>\n#include <QLineEdit>\n"
             << "#include <QPixmap>\n#include <QPushButton>\n#include <QScreen>\n\n"
             << "int main(int argc, char** argv) {\n    QApplication app(argc, argv);\n"
             << declarations_.str() << body.str() << "}\n";
    }

  private:
    void line(const std::string& text) { *body_ << "    " << text << "\n"; }

    // A QFont declared once for every font the layout uses.
    std::string fontVariable(const Font& font) {
        const auto key = std::make_tuple(font.face, font.height, font.bold);
        const auto found = fonts_.find(key);
        if (found != fonts_.end()) return found->second;
        const std::string name = "font" + std::to_string(fonts_.size());
        const auto face = kFaces.find(font.face);
        declarations_ << "    QFont " << name << "("
                      << qstring(face != kFaces.end() ? face->second : font.face) << ");\n"
                      << "    " << name << ".setPixelSize("
                      << (font.height < 0 ? -font.height : font.height) << ");\n";
        if (font.bold) declarations_ << "    " << name << ".setBold(true);\n";
        declarations_ << "    " << name << ".setStyleStrategy(QFont::PreferAntialias);\n";
        return fonts_[key] = name;
    }

    // A palette that sets the text colour and, when given, the background;
    // every other role comes from the parent.
    std::string paletteVariable(const LayoutObject& object, const std::string& text,
                                const std::string& background) {
        const auto key = std::make_pair(text, background);
        const auto found = palettes_.find(key);
        if (found != palettes_.end()) return found->second;
        const std::string name = "palette" + std::to_string(palettes_.size());
        declarations_ << "    QPalette " << name << ";\n";
        for (const char* role : {"WindowText", "Text", "ButtonText"})
            declarations_ << "    " << name << ".setColor(QPalette::" << role << ", "
                          << colorExpression(object, text) << ");\n";
        if (!background.empty())
            declarations_ << "    " << name << ".setColor(QPalette::Window, "
                          << colorExpression(object, background) << ");\n";
        return palettes_[key] = name;
    }

    void control(const LayoutObject& object, const std::string& parent, const Font& parentFont) {
        if (object.className == "TPopupMenu" || object.className == "TMenuItem") return;
        const Look look = lookOf(object, parentFont);
        const std::string& v = object.name;
        const std::string& c = object.className;
        if (c == "TLabel") {
            line("auto* " + v + " = new QLabel(" + qstring(look.caption) + ", " + parent + ");");
            line(v + "->setTextFormat(Qt::PlainText);");
            line(v + "->setAlignment(Qt::AlignLeft | Qt::AlignTop);");
            if (look.wordWrap) line(v + "->setWordWrap(true);");
            if (!look.transparent) line(v + "->setAutoFillBackground(true);");
        } else if (c == "TEdit") {
            line("auto* " + v + " = new QLineEdit(" + qstring(look.text) + ", " + parent + ");");
        } else if (c == "TComboBox") {
            line("auto* " + v + " = new QComboBox(" + parent + ");");
            std::string items;
            for (const std::string& item : look.items)
                items += (items.empty() ? "" : ", ") + qstring(item);
            if (!items.empty()) line(v + "->addItems({" + items + "});");
        } else if (c == "TBitBtn") {
            line("auto* " + v + " = new QPushButton(" + qstring(look.caption) + ", " + parent +
                 ");");
            line(v + "->setAutoDefault(false);");
            if (!look.glyph.empty()) glyph(v, look);
        } else if (c == "TPanel") {
            line("auto* " + v + " = new QFrame(" + parent + ");");
            line(v + "->setFrameStyle(" + frameStyle(object, look) + ");");
            line(v + "->setLineWidth(" + std::to_string(look.bevelWidth) + ");");
            line(v + "->setAutoFillBackground(true);");
            if (!look.caption.empty()) fail(object, "a panel caption is not drawn by this tool");
        } else {
            fail(object, "unknown class " + c);
        }
        line(v + "->setGeometry(" + std::to_string(look.left) + ", " + std::to_string(look.top) +
             ", " + std::to_string(look.width) + ", " + std::to_string(look.height) + ");");
        if (look.ownFont) line(v + "->setFont(" + fontVariable(look.font) + ");");
        if (look.ownFont || !look.color.empty())
            line(v + "->setPalette(" + paletteVariable(object, look.font.color, look.color) + ");");
        // A label that sizes itself to its text: one line as wide as the text,
        // or wrapped in its width and as tall as its lines.
        if (c == "TLabel" && look.autoSize)
            line(look.wordWrap ? v + "->resize(" + v + "->width(), " + v + "->heightForWidth(" + v +
                                     "->width()));"
                               : v + "->adjustSize();");
        for (const auto& child : object.children) control(child, v, look.font);
    }

    // The first picture of the button's strip of glyphs, its transparent
    // colour (the bottom-left pixel's) masked out.
    void glyph(const std::string& v, const Look& look) {
        const std::string strip = v + "Glyphs";
        line("const QPixmap " + strip + "(" + qstring(":/glyphs/" + look.glyph) + ");");
        line("QPixmap " + v + "Glyph = " + strip + ".copy(0, 0, " + strip + ".width() / " +
             std::to_string(look.numGlyphs) + ", " + strip + ".height());");
        line(v + "Glyph.setMask(" + v + "Glyph.createMaskFromColor(" + v +
             "Glyph.toImage().pixel(0, " + v + "Glyph.height() - 1)));");
        line(v + "->setIcon(QIcon(" + v + "Glyph));");
        line(v + "->setIconSize(" + v + "Glyph.size());");
    }

    static std::string frameStyle(const LayoutObject& object, const Look& look) {
        const auto cut = [&](const std::string& name) {
            if (name == "bvNone") return 0;
            if (name == "bvRaised") return 1;
            if (name == "bvLowered") return -1;
            fail(object, "unknown bevel " + name);
        };
        const int outer = cut(look.bevelOuter), inner = cut(look.bevelInner);
        if (outer == 0 && inner == 0) return "QFrame::NoFrame";
        // A box is one edge and the opposite one inside it.
        if (outer != 0 && inner == -outer)
            return std::string("QFrame::Box | ") +
                   (outer > 0 ? "QFrame::Raised" : "QFrame::Sunken");
        return std::string("QFrame::Panel | ") +
               ((outer != 0 ? outer : inner) > 0 ? "QFrame::Raised" : "QFrame::Sunken");
    }

    std::ostream& out_;
    std::ostringstream* body_ = nullptr;
    std::ostringstream declarations_;
    std::map<std::tuple<std::string, int, bool>, std::string> fonts_;
    std::map<std::pair<std::string, std::string>, std::string> palettes_;
};

}  // namespace

int main(int argc, char** argv) {
    return tallymere::bench::runGenerator(argc, argv, 4, "LAYOUT OUTPUT.cpp TITLE ICON_RESOURCE",
                                          [](const LayoutObject& root, char** rest) {
                                              std::ostringstream source;
                                              Generator(source).write(root, rest[0], rest[1]);
                                              return source.str();
                                          });
}
