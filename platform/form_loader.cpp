// Reading a stored layout into a form: every component made from its class's
// table, bound to its field and events, the whole scaled to the screen. The
// native windows wait for the form to be shown.

#include <map>

#include "platform/component_class.h"
#include "platform/form.h"
#include "platform/layout_reader.h"
#include "platform/layout_translation.h"
#include "platform/load_context.h"
#include "platform/menus.h"

namespace tallymere {

// Builds a form's components from a layout and binds them to the form's table.
class FormLoader : public LoadContext {
  public:
    // An entry with a bindField is a field and starts unbound; one without is an event handler.
    FormLoader(TForm& form, const std::vector<TForm::LayoutBinding>& table) : form_(form) {
        for (const auto& entry : table) {
            if (entry.bindField)
                fields_[entry.name] = {entry.bindField, false};
            else
                handlers_[entry.name] = entry.handler;
        }
    }

    // Form properties come first, then the components, then whatever needs them all to exist. Any
    // mismatch throws a LayoutError.
    void load(const LayoutObject& root, std::string_view className) {
        if (root.className != className)
            fail(root.line,
                 "the layout is of class " + root.className + ", not " + std::string(className));
        form_.setName(root.name);
        std::vector<TComponent*> created;
        // While this is set, boundsChanged leaves the window and the alignment alone, so half-read
        // sizes cause no layout work.
        form_.setLoading(true);
        for (const auto& p : root.properties) apply(form_, TForm::componentClass(), p);
        for (const auto& child : root.children) build(child, &form_, nullptr, created);
        // The reverse of the check in build, which refuses a component without a field: together
        // they make fields and components match one to one.
        for (const auto& [name, field] : fields_)
            if (!field.bound) throw LayoutError("the layout has no component for field " + name);
        for (const auto& resolve : references_) resolve();
        // Scaling needs the complete set of components, and alignment needs the scaled sizes, so
        // the order matters.
        form_.scaleToScreen();
        form_.alignControls();
        form_.setLoading(false);
        // Loading ends for every component before the first loaded() runs, so none of those calls
        // meets a component still marked as loading. The form's own comes last.
        for (TComponent* c : created) c->setLoading(false);
        for (TComponent* c : created) c->loaded();
        form_.loaded();
    }

    // Can answer at once, because handlers come from the table and do not depend on how much of
    // the layout has been built.
    TNotifyEvent handler(const LayoutProperty& p) override {
        const std::string name = layoutIdentifier(p);
        const auto it = handlers_.find(name);
        if (it == handlers_.end()) fail(p.line, p.name + " names an unknown handler " + name);
        return it->second;
    }

    void reference(const LayoutProperty& p, std::function<void(TComponent*)> assign) override {
        const std::string name = layoutIdentifier(p);
        // The lookup waits until load has built everything, so references may point forwards. The
        // property is captured by copy to keep its line number for the error.
        references_.push_back([this, p, name, assign] {
            TComponent* target = form_.FindComponent(name);
            if (target == nullptr) fail(p.line, p.name + " names an unknown component " + name);
            assign(target);
        });
    }

  private:
    struct Field {
        // Returns false when the component is not of the field's class.
        std::function<bool(TComponent*)> bind;
        bool bound;
    };

    [[noreturn]] static void fail(int line, const std::string& what) {
        throw LayoutError("layout line " + std::to_string(line) + ": " + what);
    }

    void apply(TComponent& component, const ComponentClass& componentClass,
               const LayoutProperty& p) {
        const StoredProperty* property = componentClass.find(p.name);
        if (property == nullptr)
            fail(p.line, "unknown property " + p.name + " of " + component.Name());
        // Passes this loader as the context, through which a property finds handlers and queues
        // references.
        property->apply(component, p, *this);
    }

    // Exactly one of parentControl and parentMenu is set in each call: the form at the top level,
    // then the enclosing control or menu. The form owns every component however deep it stands.
    void build(const LayoutObject& object, TControl* parentControl, TPopupMenu* parentMenu,
               std::vector<TComponent*>& created) {
        // Checked before the new component takes its name, or it would find itself.
        if (form_.FindComponent(object.name) != nullptr)
            fail(object.line, "a second component named " + object.name);
        const ComponentClass* componentClass = findComponentClass(object.className);
        TComponent* component = componentClass != nullptr ? componentClass->make(&form_) : nullptr;
        if (component == nullptr) fail(object.line, "unknown class " + object.className);
        component->setName(object.name);
        component->setLoading(true);
        created.push_back(component);

        auto* control = dynamic_cast<TControl*>(component);
        auto* item = dynamic_cast<TMenuItem*>(component);
        if (control != nullptr) {
            if (parentControl == nullptr)
                fail(object.line, object.name + " cannot stand in a menu");
            // The parent is set before the properties are applied, so they act on a control
            // already in its place.
            control->setParent(parentControl);
        } else if (item != nullptr) {
            if (parentMenu == nullptr) fail(object.line, object.name + " must stand in a menu");
            parentMenu->add(item);
        } else if (parentMenu != nullptr) {
            fail(object.line, object.name + " cannot stand in a menu");
        }

        const auto field = fields_.find(object.name);
        if (field == fields_.end()) fail(object.line, "the form has no field " + object.name);
        if (!field->second.bind(component))
            fail(object.line, "field " + object.name + " is not of class " + object.className);
        field->second.bound = true;

        for (const auto& p : object.properties) apply(*component, *componentClass, p);
        auto* menu = dynamic_cast<TPopupMenu*>(component);
        // Children follow the parent's own properties. Only controls and popup menus can hold any,
        // so a menu item with children is refused and menus stay one level deep.
        for (const auto& child : object.children) {
            if (menu == nullptr && control == nullptr)
                fail(child.line, object.name + " cannot hold components");
            build(child, menu != nullptr ? nullptr : control, menu, created);
        }
    }

    TForm& form_;
    std::map<std::string, Field> fields_;
    std::map<std::string, TNotifyEvent> handlers_;
    // Filled while properties are applied and run once by load, in layout order.
    std::vector<std::function<void()>> references_;
};

void TForm::loadLayoutText(std::string_view text, std::string_view className,
                           const std::vector<LayoutBinding>& table) {
    LayoutObject root = readLayout(text);
    // Translation comes before loading, so captions and other texts are applied in their final
    // form.
    translateLayout(root);
    FormLoader(*this, table).load(root, className);
    // The creation event runs inside the creation; an error escaping it is
    // reported, and the form is created all the same.
    dispatchEvent(onCreate_, this);
}

}  // namespace tallymere
