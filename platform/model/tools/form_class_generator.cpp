// Build tool: writes the header of a form class's layout half from its stored layout. For
// `object Form1: TForm1` in Form1.layout it declares the class TForm1Layout, a TForm with one
// field for each component of the layout, under the component's name and of its class, and the
// loading of the layout with the table that binds those fields and binds each event to the
// handler the layout names. The form class TForm1 derives from it and declares and writes the
// handlers itself.
//
//   form_class_generator LAYOUT [VARIANT...] OUTPUT.h
//
// A variant is a second stored layout of the same form for another class of screen (a narrow
// one: Form1.narrow.layout). It lists the same components, nested alike, in the same order and
// with the same properties but for where they stand and how large they are; anything else that
// differs stops the build with the variant's line.
//
// A class that no layout can make (see platform/model/component_classes.def), a name that is no C++
// identifier or a component named twice stops it with the layout's line, so the build fails
// there; a handler the form class does not declare fails the build where the form class loads
// its layout. The output is rewritten only when it changes.
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/model/layout_reader.h"

namespace {

using tallymere::LayoutObject;
using tallymere::LayoutProperty;
using tallymere::LayoutValue;

// The classes layouts can make, each with its header.
const std::map<std::string, std::string, std::less<>> kClassHeaders = {
#define TALLYMERE_COMPONENT_CLASS(type, header) {#type, header},
#include "platform/model/component_classes.def"
#undef TALLYMERE_COMPONENT_CLASS
};

[[noreturn]] void fail(int line, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

bool isIdentifier(std::string_view name) {
    const auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (name.empty() || !letter(name[0])) return false;
    for (const char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

std::string checkedIdentifier(const std::string& name, int line, const char* what) {
    if (!isIdentifier(name)) fail(line, std::string(what) + " '" + name + "' is no C++ name");
    return name;
}

// An event property names a handler: OnClick = WLBtnClick.
bool isEvent(const LayoutProperty& p) {
    return p.name.size() > 2 && p.name.starts_with("On") && p.name[2] >= 'A' && p.name[2] <= 'Z';
}

struct Component {
    std::string name;
    std::string className;
};

// What the header is written from: the components in the layout's order and the handlers in
// the order the layout first names them.
class FormDescription {
  public:
    explicit FormDescription(const LayoutObject& root) {
        addHandlers(root);
        for (const LayoutObject& child : root.children) addComponent(child);
    }

    const std::vector<Component>& components() const { return components_; }
    const std::vector<std::string>& handlers() const { return handlers_; }

  private:
    void addComponent(const LayoutObject& object) {
        checkedIdentifier(object.name, object.line, "the component name");
        if (kClassHeaders.find(object.className) == kClassHeaders.end())
            fail(object.line,
                 object.name + " is of class " + object.className + ", which no layout can make");
        if (!names_.insert(object.name).second)
            fail(object.line, "a second component named " + object.name);
        components_.push_back({object.name, object.className});
        addHandlers(object);
        for (const LayoutObject& child : object.children) addComponent(child);
    }

    void addHandlers(const LayoutObject& object) {
        for (const LayoutProperty& p : object.properties) {
            if (!isEvent(p)) continue;
            if (p.value.kind != LayoutValue::Kind::Identifier)
                fail(p.line, p.name + " must name a handler");
            checkedIdentifier(p.value.text, p.line, "the handler name");
            if (handlerNames_.insert(p.value.text).second) handlers_.push_back(p.value.text);
        }
    }

    std::vector<Component> components_;
    std::vector<std::string> handlers_;
    std::set<std::string> names_;
    std::set<std::string> handlerNames_;
};

std::string header(const LayoutObject& root, const std::string& layoutName,
                   const std::string& layoutFile) {
    const std::string formClass = checkedIdentifier(root.className, root.line, "the form class");
    const std::string layoutClass = formClass + "Layout";
    const FormDescription form(root);

    std::set<std::string> includes{"platform/model/form.h"};
    for (const Component& c : form.components()) includes.insert(kClassHeaders.at(c.className));

    std::ostringstream out;
    out << "// Written at build time from " << layoutFile
        << " by platform/model/tools/form_class_generator.cpp:\n"
        << "// edit the layout, not this file.\n"
        << "#pragma once\n\n#include <type_traits>\n\n";
    for (const std::string& include : includes) out << "#include \"" << include << "\"\n";
    out << "\nnamespace tallymere {\n\n"
        << "// The half of " << formClass << " that " << layoutFile
        << " gives: a field for each of its components, under the\n"
        << "// component's name, and the loading of the layout, which binds them and binds each "
           "event to\n"
        << "// the handler of the name the layout gives. " << formClass
        << (form.handlers().empty() ? " binds no handler.\n"
                                    : " declares and writes the handlers.\n")
        << "class " << layoutClass << " : public TForm {\n  public:\n";
    for (const Component& c : form.components())
        out << "    " << c.className << "* " << c.name << " = nullptr;\n";
    out << "\n  protected:\n"
        << "    explicit " << layoutClass << "(TComponent* owner) : TForm(owner) {}\n\n"
        << "    // Builds the layout's components into the form being made, `self`, and binds "
           "them.\n"
        << "    template <class Form>\n"
        << "    void loadStoredLayout(Form&" << (form.handlers().empty() ? "" : " self") << ") {\n"
        << "        static_assert(std::is_base_of_v<" << layoutClass << ", Form>);\n"
        << "        loadLayout(\"" << layoutName << "\", \"" << formClass << "\",\n"
        << "                   {\n";
    for (const Component& c : form.components())
        out << "                       field(\"" << c.name << "\", " << c.name << "),\n";
    for (const std::string& h : form.handlers())
        out << "                       self.handler(\"" << h << "\", &Form::" << h << "),\n";
    out << "                   });\n"
        << "    }\n"
        << "};\n\n"
        << "}  // namespace tallymere\n";
    return out.str();
}

// The properties a variant of a layout may give other values: where a component stands and
// how large it is. The form takes only these from a variant when it lays itself out again.
bool isPlacement(const std::string& name) {
    return name == "Left" || name == "Top" || name == "Width" || name == "Height" ||
           name == "ClientWidth" || name == "ClientHeight";
}

std::string valueText(const LayoutValue& value) {
    std::string text = std::to_string(static_cast<int>(value.kind)) + ":" +
                       std::to_string(value.integer) + ":" + value.text;
    for (const std::string& item : value.items) text += "\n" + item;
    return text;
}

// Fails unless the variant describes the same form as the layout, placement aside.
void checkVariant(const LayoutObject& layout, const LayoutObject& variant) {
    if (variant.name != layout.name || variant.className != layout.className)
        fail(variant.line, "the variant has " + variant.name + ": " + variant.className +
                               " where the layout has " + layout.name + ": " + layout.className);
    std::map<std::string, std::string> given, varied;
    for (const LayoutProperty& p : layout.properties)
        if (!isPlacement(p.name)) given[p.name] = valueText(p.value);
    for (const LayoutProperty& p : variant.properties) {
        if (isPlacement(p.name)) continue;
        const auto it = given.find(p.name);
        if (it == given.end() || it->second != valueText(p.value))
            fail(p.line, variant.name + "." + p.name + " differs from the layout's; a variant " +
                             "changes only where components stand and their sizes");
        varied[p.name] = it->second;
    }
    if (varied.size() != given.size())
        for (const auto& [name, value] : given)
            if (varied.find(name) == varied.end())
                fail(variant.line, variant.name + " has no " + name + " where the layout has");
    if (variant.children.size() != layout.children.size())
        fail(variant.line, variant.name + " holds " + std::to_string(variant.children.size()) +
                               " components where the layout's holds " +
                               std::to_string(layout.children.size()));
    for (std::size_t i = 0; i < layout.children.size(); ++i)
        checkVariant(layout.children[i], variant.children[i]);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read it");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's name without its folder and extension: "Form1" for main_window/Form1.layout.
std::string stem(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.rfind('.'));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s LAYOUT [VARIANT...] OUTPUT.h\n", argv[0]);
        return 2;
    }
    const std::string layoutPath = argv[1];
    const std::string outputPath = argv[argc - 1];
    std::string current = layoutPath;
    try {
        const std::string name = stem(layoutPath);
        const LayoutObject layout = tallymere::readLayout(readFile(layoutPath));
        for (int i = 2; i < argc - 1; ++i) {
            current = argv[i];
            checkVariant(layout, tallymere::readLayout(readFile(current)));
        }
        current = layoutPath;
        const std::string text = header(layout, name, name + ".layout");
        std::string old;
        try {
            old = readFile(outputPath);
        } catch (const std::exception&) {
        }
        if (old != text) {
            std::ofstream out(outputPath, std::ios::binary);
            out << text;
            if (!out.flush()) throw std::runtime_error("cannot write " + outputPath);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], current.c_str(), error.what());
        return 1;
    }
    return 0;
}
