#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/contract/graphics.h"
#include "platform/model/layout_reader.h"
#include "platform/model/load_context.h"

namespace tallymere {

class TComponent;

// One property a layout can store for a component class: its name, how a
// layout value is read and handed to the setter, and how the value is read
// back in the layout's form (empty for properties that are only written:
// events, references, values that must be left as they are).
struct StoredProperty {
    std::string name;
    std::function<void(TComponent&, const LayoutProperty&, LoadContext&)> apply;
    std::function<LayoutValue(const TComponent&)> read;
};

// A component class as layouts know it: its name, the class it extends, how
// to make one, and its stored properties. Each class declares its table once,
// beside its code; the classes layouts can make are listed once, in
// platform/model/component_classes.def. The layout reader finds classes and
// properties only here.
class ComponentClass {
  public:
    using Factory = std::function<TComponent*(TComponent* owner)>;

    ComponentClass(std::string name, const ComponentClass* base, Factory make,
                   std::vector<StoredProperty> properties)
        : name_(std::move(name)),
          base_(base),
          make_(std::move(make)),
          properties_(std::move(properties)) {}

    const std::string& name() const { return name_; }
    const ComponentClass* base() const { return base_; }
    // A new component of the class owned by `owner`; none for classes that
    // layouts cannot make (the form itself, abstract bases).
    TComponent* make(TComponent* owner) const { return make_ ? make_(owner) : nullptr; }
    // The property of this name, of the class or one it extends; none if unknown.
    const StoredProperty* find(std::string_view name) const;
    // Every stored property of the class and the classes it extends.
    std::vector<const StoredProperty*> properties() const;

  private:
    std::string name_;
    const ComponentClass* base_;
    Factory make_;
    std::vector<StoredProperty> properties_;
};

// The class of that name in platform/model/component_classes.def, or none.
const ComponentClass* findComponentClass(std::string_view name);

namespace stored {

// Reading a layout value as the type a getter returns, and back.
template <class V>
V fromLayout(const LayoutProperty& property) {
    if constexpr (std::is_same_v<V, bool>)
        return layoutBool(property);
    else if constexpr (std::is_same_v<V, TColor>)
        return layoutColor(property);
    else if constexpr (std::is_same_v<V, int>)
        return layoutInt(property);
    else if constexpr (std::is_same_v<V, std::string>)
        return layoutString(property);
    else if constexpr (std::is_same_v<V, std::vector<std::string>>)
        return layoutList(property);
    else
        static_assert(sizeof(V) == 0, "no layout type for this property");
}

LayoutValue toLayout(bool value);
LayoutValue toLayout(TColor value);
LayoutValue toLayout(int value);
LayoutValue toLayout(const std::string& value);
LayoutValue toLayout(const std::vector<std::string>& value);
LayoutValue identifier(std::string name);

}  // namespace stored

// Builds the table of class T, one line per property:
//
//   ClassTable<TEdit>("TEdit", &TControl::componentClass())
//       .property("Text", &TEdit::Text, &TEdit::setText)
//       .creatable()
//
// Getters and setters are member functions or lambdas taking the component.
template <class T>
class ClassTable {
  public:
    ClassTable(std::string name, const ComponentClass* base)
        : name_(std::move(name)), base_(base) {}

    // A value property: read by the type the getter returns.
    template <class Get, class Set>
    ClassTable& property(std::string name, Get get, Set set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        properties_.push_back({std::move(name),
                               [set](TComponent& c, const LayoutProperty& p, LoadContext&) {
                                   std::invoke(set, static_cast<T&>(c), stored::fromLayout<V>(p));
                               },
                               [get](const TComponent& c) {
                                   return stored::toLayout(
                                       std::invoke(get, static_cast<const T&>(c)));
                               }});
        return *this;
    }

    // An enumeration stored by the names of its values, in order.
    template <class Get, class Set>
    ClassTable& choice(std::string name, Get get, Set set, std::vector<std::string> names) {
        using E = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        properties_.push_back(
            {std::move(name),
             [set, names](TComponent& c, const LayoutProperty& p, LoadContext&) {
                 std::invoke(set, static_cast<T&>(c), static_cast<E>(layoutChoice(p, names)));
             },
             [get, names](const TComponent& c) {
                 const auto index =
                     static_cast<std::size_t>(std::invoke(get, static_cast<const T&>(c)));
                 return stored::identifier(index < names.size() ? names[index] : std::string());
             }});
        return *this;
    }

    // A reference to another component of the layout, of class Target,
    // resolved once every component exists.
    template <class Target, class Set>
    ClassTable& reference(std::string name, Set set, std::string what) {
        properties_.push_back(
            {std::move(name),
             [set, what](TComponent& c, const LayoutProperty& p, LoadContext& context) {
                 context.reference(p, [&c, set, what, p](TComponent* found) {
                     auto* target = dynamic_cast<Target*>(found);
                     if (target == nullptr) layoutBadValue(p, "must name " + what);
                     std::invoke(set, static_cast<T&>(c), target);
                 });
             },
             {}});
        return *this;
    }

    // An event bound to the form's handler of the name the layout gives.
    template <class Set>
    ClassTable& event(std::string name, Set set) {
        properties_.push_back({std::move(name),
                               [set](TComponent& c, const LayoutProperty& p, LoadContext& context) {
                                   std::invoke(set, static_cast<T&>(c), context.handler(p));
                               },
                               {}});
        return *this;
    }

    // A setting the layer has only one value for: the layout may give it, and
    // any other value is an error.
    ClassTable& fixed(std::string name, std::string identifier) {
        properties_.push_back(
            {std::move(name),
             [identifier](TComponent&, const LayoutProperty& p, LoadContext&) {
                 if (layoutIdentifier(p) != identifier) layoutBadValue(p, "must be " + identifier);
             },
             [identifier](const TComponent&) { return stored::identifier(identifier); }});
        return *this;
    }

    // Anything else: `apply` reads the value itself (and may reject it with
    // layoutBadValue); `read` may be empty.
    ClassTable& custom(std::string name, std::function<void(T&, const LayoutProperty&)> apply,
                       std::function<LayoutValue(const T&)> read = {}) {
        StoredProperty property{std::move(name),
                                [apply](TComponent& c, const LayoutProperty& p, LoadContext&) {
                                    apply(static_cast<T&>(c), p);
                                },
                                {}};
        if (read)
            property.read = [read](const TComponent& c) { return read(static_cast<const T&>(c)); };
        properties_.push_back(std::move(property));
        return *this;
    }

    // Layouts can make components of the class by its name.
    ClassTable& creatable() {
        make_ = [](TComponent* owner) -> TComponent* { return new T(owner); };
        return *this;
    }

    operator ComponentClass() const { return ComponentClass(name_, base_, make_, properties_); }

  private:
    std::string name_;
    const ComponentClass* base_;
    ComponentClass::Factory make_;
    std::vector<StoredProperty> properties_;
};

}  // namespace tallymere
