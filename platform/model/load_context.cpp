/*
 * Turns parsed property values into C++ values. The readers check the value's kind before using
 * its payload, and those for booleans, colours and choices first go through layoutIdentifier.
 * Failures end in layoutBadValue, which throws and so needs no return after it.
 */
#include "platform/model/load_context.h"

#include <limits>

namespace tallymere {

void layoutBadValue(const LayoutProperty& property, const std::string& what) {
    throw LayoutError("layout line " + std::to_string(property.line) + ": " + property.name + " " +
                      what);
}

int layoutInt(const LayoutProperty& property) {
    if (property.value.kind != LayoutValue::Kind::Integer)
        layoutBadValue(property, "needs a number");
    const auto v = property.value.integer;
    // Checked before the cast, which would otherwise change the number silently: with a 32-bit
    // int, 3000000000 is refused.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        layoutBadValue(property, "is out of range");
    return static_cast<int>(v);
}

bool layoutBool(const LayoutProperty& property) {
    // The comparison is case-sensitive: "true" is an error.
    const std::string id = layoutIdentifier(property);
    if (id == "True") return true;
    if (id == "False") return false;
    layoutBadValue(property, "needs True or False");
}

std::string layoutString(const LayoutProperty& property) {
    if (property.value.kind != LayoutValue::Kind::String)
        layoutBadValue(property, "needs a string");
    return property.value.text;
}

std::string layoutIdentifier(const LayoutProperty& property) {
    if (property.value.kind != LayoutValue::Kind::Identifier)
        layoutBadValue(property, "needs a name");
    return property.value.text;
}

// Items come back in stored order, duplicates included; whether each is a known member is left to
// the caller.
std::vector<std::string> layoutSet(const LayoutProperty& property) {
    if (property.value.kind != LayoutValue::Kind::Set)
        layoutBadValue(property, "needs a set [...]");
    return property.value.items;
}

std::vector<std::string> layoutList(const LayoutProperty& property) {
    if (property.value.kind != LayoutValue::Kind::List)
        layoutBadValue(property, "needs a list of strings (...)");
    return property.value.items;
}

TColor layoutColor(const LayoutProperty& property) {
    TColor color = clBlack;
    if (!colorFromName(layoutIdentifier(property), color))
        layoutBadValue(property, "names an unknown colour " + property.value.text);
    return color;
}

// The index is the position in `names`, so a caller casting it to an enum must list the names in
// the enum's order: with {"bvNone", "bvLowered", "bvRaised"}, "bvRaised" gives 2.
int layoutChoice(const LayoutProperty& property, const std::vector<std::string>& names) {
    const std::string id = layoutIdentifier(property);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == id) return static_cast<int>(i);
    layoutBadValue(property, "has an unknown value " + id);
}

}  // namespace tallymere
