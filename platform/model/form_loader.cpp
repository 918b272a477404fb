// Reading a stored layout into a form: every component made from its class's
// table, bound to its field and events, the whole scaled to the screen (the
// native windows wait for the form to be shown); and laying a form out again by
// a variant of its layout for another screen.

#include <map>
#include <optional>

#include "platform/contract/graphics.h"
#include "platform/contract/native.h"
#include "platform/model/component_class.h"
#include "platform/model/embedded_files.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/layout_reader.h"
#include "platform/model/layout_translation.h"
#include "platform/model/load_context.h"
#include "platform/model/menus.h"

namespace tallymere {

// Builds a form's components from a layout and binds them to the form's table.
class FormLoader : public LoadContext {
  public:
    FormLoader(TForm& form, const std::vector<TForm::LayoutBinding>& table) : form_(form) {
        for (const auto& entry : table) {
            if (entry.bindField)
                fields_[entry.name] = {entry.bindField, false};
            else
                handlers_[entry.name] = entry.handler;
        }
    }

    // Each object's properties and children are let go of once they are applied, so the
    // components made after them reuse that room: the layout and all of the form are never held
    // at once.
    void load(LayoutObject& root, std::string_view className) {
        if (root.className != className)
            fail(root.line,
                 "the layout is of class " + root.className + ", not " + std::string(className));
        form_.setName(root.name);
        std::vector<TComponent*> created;
        form_.setLoading(true);
        for (const auto& p : root.properties) apply(form_, TForm::componentClass(), p);
        release(root.properties);
        for (auto& child : root.children) build(child, &form_, nullptr, created);
        release(root.children);
        native::startPause();
        for (const auto& [name, field] : fields_)
            if (!field.bound) throw LayoutError("the layout has no component for field " + name);
        for (const auto& resolve : references_) resolve();
        form_.scaleToScreen();
        form_.alignControls();
        form_.setLoading(false);
        for (TComponent* c : created) c->setLoading(false);
        for (TComponent* c : created) {
            c->loaded();
            native::startPause();
        }
        form_.loaded();
        if (native::formWindowsMadeAtLoad()) form_.HandleNeeded();
    }

    TNotifyEvent handler(const LayoutProperty& p) override {
        const std::string name = layoutIdentifier(p);
        const auto it = handlers_.find(name);
        if (it == handlers_.end()) fail(p.line, p.name + " names an unknown handler " + name);
        return it->second;
    }

    void reference(const LayoutProperty& p, std::function<void(TComponent*)> assign) override {
        const std::string name = layoutIdentifier(p);
        references_.push_back([this, p, name, assign] {
            TComponent* target = form_.FindComponent(name);
            if (target == nullptr) fail(p.line, p.name + " names an unknown component " + name);
            assign(target);
        });
    }

  private:
    struct Field {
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
        property->apply(component, p, *this);
    }

    template <typename T>
    static void release(std::vector<T>& items) {
        std::vector<T>().swap(items);
    }

    void build(LayoutObject& object, TControl* parentControl, TPopupMenu* parentMenu,
               std::vector<TComponent*>& created) {
        native::startPause();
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
        release(object.properties);
        auto* menu = dynamic_cast<TPopupMenu*>(component);
        for (auto& child : object.children) {
            if (menu == nullptr && control == nullptr)
                fail(child.line, object.name + " cannot hold components");
            build(child, menu != nullptr ? nullptr : control, menu, created);
        }
        release(object.children);
    }

    TForm& form_;
    std::map<std::string, Field> fields_;
    std::map<std::string, TNotifyEvent> handlers_;
    std::vector<std::function<void()>> references_;
};

// Takes where each component stands and its size from a variant of the form's layout. The
// variant names the components the form has, in the order the form made them (the form owns
// them all, in the order its layout listed them).
class VariantLoader : public LoadContext {
  public:
    VariantLoader(TForm& form, int m, int d) : form_(form), m_(m), d_(d) {}

    void load(const LayoutObject& root) {
        if (root.name != form_.Name())
            fail(root.line, "the variant is of " + root.name + ", not " + form_.Name());
        const std::vector<TComponent*> order = form_.Components();
        std::size_t next = 0;
        for (const auto& child : root.children) place(child, order, next);
        int clientWidth = form_.ClientWidth(), clientHeight = form_.ClientHeight();
        for (const auto& p : root.properties) {
            if (p.name == "Width") clientWidth = scaled(layoutInt(p)) - form_.frameWidth();
            if (p.name == "Height") clientHeight = scaled(layoutInt(p)) - form_.frameHeight();
            if (p.name == "ClientWidth") clientWidth = scaled(layoutInt(p));
            if (p.name == "ClientHeight") clientHeight = scaled(layoutInt(p));
        }
        // A size the form had fixed is fixed at the variant's.
        TSizeConstraints& limits = form_.Constraints();
        const bool fixed =
            limits.MinWidth() == form_.Width() && limits.MaxWidth() == form_.Width() &&
            limits.MinHeight() == form_.Height() && limits.MaxHeight() == form_.Height();
        if (fixed) {
            limits.setMinWidth(0);
            limits.setMinHeight(0);
            limits.setMaxWidth(0);
            limits.setMaxHeight(0);
        }
        form_.setBounds(form_.Left(), form_.Top(), clientWidth + form_.frameWidth(),
                        clientHeight + form_.frameHeight());
        if (fixed) {
            limits.setMaxWidth(form_.Width());
            limits.setMaxHeight(form_.Height());
            limits.setMinWidth(form_.Width());
            limits.setMinHeight(form_.Height());
        }
        form_.alignControls();
    }

    TNotifyEvent handler(const LayoutProperty& p) override {
        fail(p.line, p.name + " binds a handler, which a variant cannot");
    }
    void reference(const LayoutProperty& p, std::function<void(TComponent*)>) override {
        fail(p.line, p.name + " names a component, which a variant cannot");
    }

  private:
    [[noreturn]] static void fail(int line, const std::string& what) {
        throw LayoutError("layout line " + std::to_string(line) + ": " + what);
    }

    int scaled(int value) const { return mulDiv(value, m_, d_); }

    void place(const LayoutObject& object, const std::vector<TComponent*>& order,
               std::size_t& next) {
        if (next >= order.size() || order[next]->Name() != object.name)
            fail(object.line, "the form has no component " + object.name + " here");
        // Its class is the layout's: the build checks a variant against the layout.
        TComponent* component = order[next++];
        if (auto* control = dynamic_cast<TControl*>(component)) {
            int left = control->Left(), top = control->Top();
            int width = control->Width(), height = control->Height();
            bool given = false;
            for (const auto& p : object.properties) {
                int* slot = p.name == "Left"     ? &left
                            : p.name == "Top"    ? &top
                            : p.name == "Width"  ? &width
                            : p.name == "Height" ? &height
                                                 : nullptr;
                if (slot == nullptr) continue;
                *slot = layoutInt(p);
                given = true;
            }
            // Scaled as loading scales: the far edges with the near ones.
            if (given)
                control->setBounds(scaled(left), scaled(top), scaled(left + width) - scaled(left),
                                   scaled(top + height) - scaled(top));
            // A label that takes its text's size takes it again where it now stands.
            if (auto* label = dynamic_cast<TLabel*>(control); label != nullptr && label->AutoSize())
                label->setAutoSize(true);
        }
        for (const auto& child : object.children) place(child, order, next);
    }

    TForm& form_;
    int m_, d_;
};

void TForm::applyLayoutVariant(std::string_view text, std::string_view variant) {
    // The language's adjustments are laid over the variant as over the layout.
    LayoutObject root = readLayout(text);
    translateLayout(root, variant);
    VariantLoader(*this, scaledTo_, scaledFrom_).load(root);
}

namespace {

// Sets each text (Caption, Hint) a translated layout gives its component again.
class TextLoader : public LoadContext {
  public:
    explicit TextLoader(TForm& form) : form_(form) {}

    void load(const LayoutObject& root) {
        apply(form_, TForm::componentClass(), root);
        for (const auto& child : root.children) component(child);
    }

    TNotifyEvent handler(const LayoutProperty& p) override {
        throw LayoutError("layout line " + std::to_string(p.line) + ": " + p.name +
                          " binds a handler, which a text cannot");
    }
    void reference(const LayoutProperty&, std::function<void(TComponent*)>) override {}

  private:
    void component(const LayoutObject& object) {
        const ComponentClass* componentClass = findComponentClass(object.className);
        TComponent* target = form_.FindComponent(object.name);
        if (componentClass != nullptr && target != nullptr) apply(*target, *componentClass, object);
        for (const auto& child : object.children) component(child);
    }

    void apply(TComponent& target, const ComponentClass& componentClass,
               const LayoutObject& object) {
        for (const auto& p : object.properties) {
            if (p.name != "Caption" && p.name != "Hint") continue;
            if (const StoredProperty* property = componentClass.find(p.name))
                property->apply(target, p, *this);
        }
    }

    TForm& form_;
};

}  // namespace

void TForm::followLanguage() {
    if (layoutName_.empty()) return;
    const std::string path = "layouts/" + layoutName_ +
                             (layoutVariant_.empty() ? "" : "." + layoutVariant_) + ".layout";
    const std::optional<std::string_view> text = embeddedFile(path);
    if (!text) return;
    LayoutObject root = readLayout(*text);
    translateLayout(root, layoutVariant_);
    TextLoader(*this).load(root);
    VariantLoader(*this, scaledTo_, scaledFrom_).load(root);
    languageChanged();
}

void TForm::loadLayoutText(std::string_view text, std::string_view className,
                           const std::vector<LayoutBinding>& table) {
    LayoutObject root = readLayout(text);
    translateLayout(root);
    FormLoader(*this, table).load(root, className);
    // The creation event runs inside the creation; an error escaping it is
    // reported, and the form is created all the same.
    dispatchEvent(onCreate_, this);
}

}  // namespace tallymere
