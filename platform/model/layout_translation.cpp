/*
 * Changes a layout tree in place in two passes: Caption and Hint texts go through the catalog,
 * then adjustments read from embedded files are overlaid property by property. Components are
 * matched by name at any depth, and mismatches end in fail, which throws. The overlay writes as it
 * walks, so an error leaves the earlier changes in the tree.
 */
#include "platform/model/layout_translation.h"

#include <string>
#include <vector>

#include "platform/model/embedded_files.h"
#include "system/translation.h"

namespace tallymere {
namespace {

bool isText(const LayoutProperty& p) {
    return (p.name == "Caption" || p.name == "Hint") && p.value.kind == LayoutValue::Kind::String;
}

void translateTexts(LayoutObject& object, const std::string& context) {
    for (LayoutProperty& p : object.properties)
        if (isText(p) && !p.value.text.empty())
            p.value.text = std::string(translate(context, p.value.text));
}

// The context is the form's name plus the component's own, whatever the depth: Label5 inside
// Panel1 on Form1 is looked up as "Form1.Label5", without the panel.
void translateComponents(LayoutObject& object, const std::string& form) {
    for (LayoutObject& child : object.children) {
        translateTexts(child, form + "." + child.name);
        translateComponents(child, form);
    }
}

// Depth-first, in stored order, and below `object` only, never `object` itself. The first match
// wins if a name occurs twice. The result points into the tree, so writing through it changes the
// layout.
LayoutObject* findObject(LayoutObject& object, const std::string& name) {
    for (LayoutObject& child : object.children) {
        if (child.name == name) return &child;
        if (LayoutObject* found = findObject(child, name)) return found;
    }
    return nullptr;
}

[[noreturn]] void fail(int line, const std::string& what) {
    throw LayoutError("adjustment line " + std::to_string(line) + ": " + what);
}

void overlay(LayoutObject& target, const LayoutObject& changes) {
    for (const LayoutProperty& p : changes.properties) {
        if (isText(p))
            fail(p.line, p.name + " of " + changes.name +
                             " is a text: its translation belongs in the language's catalog");
        bool replaced = false;
        for (LayoutProperty& own : target.properties)
            if (own.name == p.name) {
                // Only the value is taken over, so the property keeps its position and its line
                // number from the layout.
                own.value = p.value;
                replaced = true;
            }
        if (!replaced) target.properties.push_back(p);
    }
}

void overlayChildren(LayoutObject& root, const LayoutObject& changes) {
    for (const LayoutObject& child : changes.children) {
        // The search starts at the root at every level, so an adjustment's nesting need not mirror
        // the layout's.
        LayoutObject* target = findObject(root, child.name);
        if (target == nullptr) fail(child.line, "the layout has no component " + child.name);
        if (target->className != child.className)
            fail(child.line,
                 child.name + " is of class " + target->className + ", not " + child.className);
        overlay(*target, child);
        overlayChildren(root, child);
    }
}

}  // namespace

void adjustLayout(LayoutObject& root, const LayoutObject& adjustment) {
    // The root is checked here because findObject never returns it.
    if (adjustment.name != root.name || adjustment.className != root.className)
        fail(adjustment.line, "the adjustment is of " + adjustment.name + ": " +
                                  adjustment.className + ", not " + root.name + ": " +
                                  root.className);
    overlay(root, adjustment);
    overlayChildren(root, adjustment);
}

void translateLayout(LayoutObject& root, std::string_view variant) {
    const std::string& language = currentLanguage();
    if (language.empty()) return;
    translateTexts(root, root.name);
    translateComponents(root, root.name);
    // Order matters: a later file overwrites an earlier one. If both give a label's Width, 80 for
    // the language and 60 for the variant, 60 stays.
    std::vector<std::string> paths{"layouts/" + root.name + "." + language + ".adjust"};
    if (!variant.empty())
        paths.push_back("layouts/" + root.name + "." + std::string(variant) + "." + language +
                        ".adjust");
    for (const std::string& path : paths)
        if (const std::optional<std::string_view> text = embeddedFile(path))
            adjustLayout(root, readLayout(*text));
}

}  // namespace tallymere
