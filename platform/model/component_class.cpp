/*
 * Looks up stored properties along a chain of class tables, from a class to its bases, and turns
 * property values into the forms a layout holds.
 */
#include "platform/model/component_class.h"

namespace tallymere {

// A class's own entry is found before a base's of the same name, so a derived class can replace
// it; null when no table has the name.
const StoredProperty* ComponentClass::find(std::string_view name) const {
    for (const ComponentClass* c = this; c != nullptr; c = c->base_)
        for (const StoredProperty& p : c->properties_)
            if (p.name == name) return &p;
    return nullptr;
}

std::vector<const StoredProperty*> ComponentClass::properties() const {
    std::vector<const StoredProperty*> all;
    for (const ComponentClass* c = this; c != nullptr; c = c->base_)
        for (const StoredProperty& p : c->properties_) all.push_back(&p);
    return all;
}

namespace stored {

LayoutValue identifier(std::string name) {
    LayoutValue value;
    value.kind = LayoutValue::Kind::Identifier;
    value.text = std::move(name);
    return value;
}

LayoutValue toLayout(bool value) { return identifier(value ? "True" : "False"); }

LayoutValue toLayout(TColor value) {
    std::string name = colorName(value);
    if (!name.empty()) return identifier(std::move(name));
    // A colour without a name is stored as a number, with kind left at its default as in
    // toLayout(int).
    LayoutValue number;
    number.integer = value;
    return number;
}

LayoutValue toLayout(int value) {
    LayoutValue number;
    number.integer = value;
    return number;
}

LayoutValue toLayout(const std::string& value) {
    LayoutValue text;
    text.kind = LayoutValue::Kind::String;
    text.text = value;
    return text;
}

LayoutValue toLayout(const std::vector<std::string>& value) {
    LayoutValue list;
    list.kind = LayoutValue::Kind::List;
    list.items = value;
    return list;
}

}  // namespace stored

}  // namespace tallymere
