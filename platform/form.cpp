#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <map>

#include "platform/application.h"
#include "platform/bit_btn.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/exceptions.h"
#include "platform/graphics.h"
#include "platform/label.h"
#include "platform/layout_reader.h"
#include "platform/load_context.h"
#include "platform/menus.h"
#include "platform/panel.h"
#include "platform/qt_bridge.h"
#include "platform/screen.h"

namespace tallymere {

// The top-level widget of a form. It hands Qt's window events to the form and
// never lets Qt choose the next control for Tab.
class FormWidget : public QWidget {
  public:
    explicit FormWidget(TForm& form) : form_(form) {
        setWindowFlag(Qt::Window);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

    TForm& form() const { return form_; }

  protected:
    bool focusNextPrevChild(bool next) override {
        form_.selectNext(next);
        return true;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), toQColor(form_.Color()));
    }

    // A window of fixed size is never maximised, whatever the window manager
    // or the launcher asks for.
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange &&
            windowState().testFlag(Qt::WindowMaximized) && minimumSize() == maximumSize()) {
            setWindowState(windowState() & ~Qt::WindowMaximized);
            resize(minimumSize());
        }
    }

    void closeEvent(QCloseEvent* event) override {
        event->accept();
        form_.closed();
    }

  private:
    TForm& form_;
};

namespace {

// Window frame and title bar around the client area, as layouts count them.
struct FrameAllowance {
    int width, height;
};
FrameAllowance frameOf(TFormBorderStyle style) {
    return style == TFormBorderStyle::bsDialog ? FrameAllowance{6, 25} : FrameAllowance{8, 27};
}

// Watches key presses before the focused control sees them, for the keyboard
// rules the form owns. Installed once, on the Qt application.
}  // namespace

// The key code of a Qt key, as shortcuts and accelerators count keys; 0 for
// keys that have none.
static int virtualKeyOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return 0x08;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 0x09;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 0x0D;
        case Qt::Key_Escape:
            return 0x1B;
        case Qt::Key_Space:
            return 0x20;
        case Qt::Key_PageUp:
            return 0x21;
        case Qt::Key_PageDown:
            return 0x22;
        case Qt::Key_End:
            return 0x23;
        case Qt::Key_Home:
            return 0x24;
        case Qt::Key_Left:
            return 0x25;
        case Qt::Key_Up:
            return 0x26;
        case Qt::Key_Right:
            return 0x27;
        case Qt::Key_Down:
            return 0x28;
        case Qt::Key_Insert:
            return 0x2D;
        case Qt::Key_Delete:
            return 0x2E;
        default:
            return 0;
    }
}

// Hands key presses to the form before the focused control sees them, and
// focus moves to the form they happen in. Installed once, on the Qt application.
class FormKeyFilter : public QObject {
  public:
    static void install() {
        static FormKeyFilter* filter = nullptr;
        if (filter == nullptr && qApp != nullptr) {
            filter = new FormKeyFilter;
            filter->setParent(qApp);
            qApp->installEventFilter(filter);
            QObject::connect(qApp, &QApplication::focusChanged, filter, [](QWidget*, QWidget* now) {
                if (now == nullptr) return;
                if (auto* formWidget = dynamic_cast<FormWidget*>(now->window()))
                    formWidget->form().focusMoved(now);
            });
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        // Qt offers an unhandled key to each parent in turn; act only once, for
        // the widget that has the focus.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget != QApplication::focusWidget()) return false;
        auto* formWidget = dynamic_cast<FormWidget*>(widget->window());
        if (formWidget == nullptr) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const int virtualKey = virtualKeyOf(key->key());
        if (virtualKey == 0) return false;
        int shift = 0;
        if (key->modifiers() & Qt::ShiftModifier) shift |= scShift;
        if (key->modifiers() & Qt::ControlModifier) shift |= scCtrl;
        if (key->modifiers() & Qt::AltModifier) shift |= scAlt;
        return formWidget->form().keyDown(virtualKey, shift);
    }
};

void TSizeConstraints::set(int& slot, int value) {
    if (value < 0) throw ERangeError();
    slot = value;
    if (onChange_) onChange_();
}

TForm::TForm(TComponent* owner) : TControl(owner, new FormWidget(*this)) {
    FormKeyFilter::install();
    constraints_.setOnChange([this] { applyConstraints(); });
    setColor(clBtnFace);
    fontChanged();
}

TForm::~TForm() {
    destroying_ = true;
    // The controls' widgets live inside the form's widget, which goes last.
    destroyComponents();
}

TForm* parentForm(TControl* control) {
    for (TControl* c = control; c != nullptr; c = c->Parent())
        if (auto* form = dynamic_cast<TForm*>(c)) return form;
    return nullptr;
}

TForm* activeForm() {
    auto* widget = dynamic_cast<FormWidget*>(QApplication::activeWindow());
    return widget != nullptr ? &widget->form() : nullptr;
}

void TForm::setCaption(std::string caption) {
    caption_ = std::move(caption);
    widget()->setWindowTitle(toQString(caption_));
}

void TForm::setBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style == TFormBorderStyle::bsSizeable)
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    else
        flags |= Qt::Dialog;
    widget()->setWindowFlags(flags);
    setBounds(Left(), Top(), clientWidth_ + frameWidth(), clientHeight_ + frameHeight());
    applyConstraints();
}

int TForm::frameWidth() const { return frameOf(borderStyle_).width; }
int TForm::frameHeight() const { return frameOf(borderStyle_).height; }

void TForm::setBounds(int left, int top, int width, int height) {
    clientWidth_ = std::max(0, width - frameWidth());
    clientHeight_ = std::max(0, height - frameHeight());
    TControl::setBounds(left, top, width, height);
}

void TForm::boundsChanged() {
    if (Loading()) return;
    if (borderStyle_ == TFormBorderStyle::bsDialog) applyConstraints();
    widget()->resize(clientWidth_, clientHeight_);
    alignControls();
}

void TForm::setClientWidth(int width) { setWidth(width + frameWidth()); }
void TForm::setClientHeight(int height) { setHeight(height + frameHeight()); }

void TForm::applyConstraints() {
    const auto client = [](int outer, int frame) {
        return outer == 0 ? 0 : std::max(0, outer - frame);
    };
    int minW = client(constraints_.MinWidth(), frameWidth());
    int minH = client(constraints_.MinHeight(), frameHeight());
    int maxW = constraints_.MaxWidth() == 0 ? QWIDGETSIZE_MAX
                                            : client(constraints_.MaxWidth(), frameWidth());
    int maxH = constraints_.MaxHeight() == 0 ? QWIDGETSIZE_MAX
                                             : client(constraints_.MaxHeight(), frameHeight());
    if (borderStyle_ == TFormBorderStyle::bsDialog) {
        // A dialog frame cannot be resized at all.
        minW = maxW = clientWidth_;
        minH = maxH = clientHeight_;
    }
    widget()->setMinimumSize(minW, minH);
    widget()->setMaximumSize(maxW, maxH);
    // A window whose smallest and largest sizes agree offers no maximise button.
    const bool fixed = minW == maxW && minH == maxH;
    if (borderStyle_ == TFormBorderStyle::bsSizeable &&
        widget()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) == fixed) {
        const bool visible = widget()->isVisible();
        widget()->setWindowFlag(Qt::WindowMaximizeButtonHint, !fixed);
        if (visible) widget()->show();
    }
    const int w = std::clamp(clientWidth_, minW, maxW);
    const int h = std::clamp(clientHeight_, minH, maxH);
    if (w != clientWidth_ || h != clientHeight_)
        setBounds(Left(), Top(), w + frameWidth(), h + frameHeight());
}

TControl* TForm::ActiveControl() const { return focused_ != nullptr ? focused_ : activeControl_; }

void TForm::setActiveControl(TControl* control) {
    activeControl_ = control;
    if (control != nullptr && Showing()) control->SetFocus();
}

void TForm::placeOnFirstShow() {
    if (position_ == TPosition::poScreenCenter) {
        const int left = std::max(0, (screenWidth() - Width()) / 2);
        const int top = std::max(0, (screenHeight() - Height()) / 2);
        TControl::setBounds(left, top, Width(), Height());
    }
    widget()->move(Left(), Top());
}

void TForm::Show() {
    if (!shownBefore_) {
        shownBefore_ = true;
        placeOnFirstShow();
        widget()->resize(clientWidth_, clientHeight_);
        TControl* first = activeControl_;
        if (first == nullptr) {
            const auto cycle = tabCycle();
            if (!cycle.empty()) first = cycle.front();
        }
        if (first != nullptr) first->widget()->setFocus(Qt::ActiveWindowFocusReason);
    }
    widget()->show();
    widget()->raise();
    widget()->activateWindow();
}

void TForm::Hide() { widget()->hide(); }

void TForm::setModalResult(ModalResult result) {
    modalResult_ = result;
    if (modalLoop_ != nullptr && result != mrNone) modalLoop_->quit();
}

ModalResult TForm::ShowModal() {
    QWidget* const returnFocus = QApplication::focusWidget();
    QWidget* const returnWindow = QApplication::activeWindow();
    modalResult_ = mrNone;
    widget()->setWindowModality(Qt::ApplicationModal);
    Show();
    if (TControl* first = ActiveControl(); first != nullptr && first->canFocus())
        first->widget()->setFocus(Qt::OtherFocusReason);
    QEventLoop loop;
    modalLoop_ = &loop;
    if (modalResult_ == mrNone) loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    const ModalResult result = modalResult_;
    Hide();
    widget()->setWindowModality(Qt::NonModal);
    if (returnWindow != nullptr) returnWindow->activateWindow();
    if (returnFocus != nullptr) returnFocus->setFocus(Qt::ActiveWindowFocusReason);
    return result;
}

void TForm::Close() { widget()->close(); }

bool TForm::Showing() const { return widget()->isVisible(); }

void TForm::closed() {
    if (modalLoop_ != nullptr) {
        if (modalResult_ == mrNone) setModalResult(mrCancel);
        return;
    }
    if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TForm::focusMoved(QWidget* now) {
    if (destroying_) return;
    TControl* control = controlOf(now);
    // The form taking the focus itself, or getting it back on the control that
    // had it when another window was active, is no move between controls.
    if (control == nullptr || control == this || control == focused_) return;
    TControl* previous = focused_;
    focused_ = control;
    if (previous != nullptr) dispatchEvent(previous->OnExit(), previous);
    dispatchEvent(control->OnEnter(), control);
}

TBitBtn* TForm::findButton(const std::function<bool(const TBitBtn&)>& test) const {
    std::vector<TControl*> all;
    allControls(const_cast<TForm*>(this), all);
    for (TControl* c : all) {
        auto* button = dynamic_cast<TBitBtn*>(c);
        if (button == nullptr || !test(*button)) continue;
        bool usable = true;
        for (const TControl* p = button; p != nullptr && p != this; p = p->Parent())
            usable = usable && p->Visible() && p->Enabled();
        if (usable) return button;
    }
    return nullptr;
}

TBitBtn* TForm::cancelButton() const {
    return findButton([](const TBitBtn& b) { return b.Cancel(); });
}

TBitBtn* TForm::defaultButton() const {
    return findButton([](const TBitBtn& b) { return b.Default(); });
}

bool TForm::keyDown(int virtualKey, int shift) {
    TControl* focused = controlOf(QApplication::focusWidget());
    if (focused == nullptr) focused = this;

    for (TControl* c = focused; c != nullptr; c = c->Parent()) {
        if (c->PopupMenu() == nullptr) continue;
        TMenuItem* item = c->PopupMenu()->findShortCut(virtualKey | shift);
        if (item != nullptr && item->Enabled() && item->Visible()) {
            item->Click();
            return true;
        }
    }

    const bool onButton = dynamic_cast<TBitBtn*>(focused) != nullptr;
    if (virtualKey == 0x70 && shift == 0) {  // F1
        if (const int context = focusedHelpContext(); context != 0 && Application != nullptr)
            Application->HelpContext(context);
        return true;
    }
    if (virtualKey == 0x1B && shift == 0) {  // Escape
        if (auto* box = dynamic_cast<TComboBox*>(focused); box != nullptr && box->DroppedDown())
            return false;
        if (TBitBtn* button = cancelButton()) {
            button->Click();
            return true;
        }
        return false;
    }
    if (virtualKey == 0x0D && shift == 0 && !onButton) {  // Enter
        if (TBitBtn* button = defaultButton()) {
            button->Click();
            return true;
        }
        return false;
    }
    // Accelerators: with Alt from anywhere; the letter alone where typing it
    // means nothing, on a button.
    const bool letter =
        (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9');
    const bool withAlt = (shift & scAlt) != 0 && (shift & scCtrl) == 0;
    const bool alone = (shift & (scAlt | scCtrl)) == 0 && onButton;
    if (letter && (withAlt || alone)) {
        if (TBitBtn* button = findButton(
                [virtualKey](const TBitBtn& b) { return b.accelerator() == virtualKey; })) {
            button->Click();
            return true;
        }
    }
    return false;
}

void TForm::allControls(TControl* parent, std::vector<TControl*>& out) const {
    for (TControl* c : parent->Controls()) {
        out.push_back(c);
        allControls(c, out);
    }
}

std::vector<TControl*> TForm::tabCycle() const {
    std::vector<TControl*> cycle;
    const std::function<void(const TControl&)> visit = [&](const TControl& parent) {
        std::vector<TControl*> children;
        for (TControl* c : parent.Controls())
            if (c->isWindowed()) children.push_back(c);
        std::stable_sort(
            children.begin(), children.end(),
            [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
        for (TControl* c : children) {
            if (c->canFocus()) cycle.push_back(c);
            if (c->Visible() && c->Enabled()) visit(*c);
        }
    };
    visit(*this);
    return cycle;
}

void TForm::selectNext(bool forward) {
    const auto cycle = tabCycle();
    if (cycle.empty()) return;
    TControl* current = controlOf(QApplication::focusWidget());
    const auto it = std::find(cycle.begin(), cycle.end(), current);
    std::size_t index;
    if (it == cycle.end()) {
        index = forward ? 0 : cycle.size() - 1;
    } else {
        const std::size_t at = static_cast<std::size_t>(it - cycle.begin());
        index = forward ? (at + 1) % cycle.size() : (at + cycle.size() - 1) % cycle.size();
    }
    cycle[index]->widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

int TForm::focusedHelpContext() const {
    const TControl* start = controlOf(QApplication::focusWidget());
    if (start == nullptr) start = this;
    for (const TControl* c = start; c != nullptr; c = c->Parent())
        if (c->HelpContext() != 0) return c->HelpContext();
    return 0;
}

TControl* TForm::controlOf(const QWidget* widget) const {
    if (widget == nullptr || widget->window() != this->widget()) return nullptr;
    std::vector<TControl*> all;
    allControls(const_cast<TForm*>(this), all);
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w == this->widget()) return const_cast<TForm*>(this);
        for (TControl* c : all)
            if (c->widget() == w) return c;
    }
    return nullptr;
}

void TForm::changeScale(int m, int d) {
    // The form's own font has already been scaled to the screen; its size and
    // every control follow the text height.
    clientWidth_ = mulDiv(clientWidth_, m, d);
    clientHeight_ = mulDiv(clientHeight_, m, d);
    TControl::setBounds(Left(), Top(), clientWidth_ + frameWidth(), clientHeight_ + frameHeight());
    for (TControl* child : Controls()) child->changeScale(m, d);
}

void TForm::scaleToScreen() {
    if (!scaled_) return;
    const int screen = screenPixelsPerInch();
    if (pixelsPerInch_ > 0 && screen != pixelsPerInch_)
        Font().setHeight(mulDiv(Font().Height(), screen, pixelsPerInch_));
    if (textHeight_ > 0) {
        const int now = textHeight(Font());
        if (now != textHeight_) {
            changeScale(now, textHeight_);
            textHeight_ = now;
        }
    }
    pixelsPerInch_ = screen;
}

bool TForm::setProperty(const LayoutProperty& p, LoadContext& context) {
    const std::string& n = p.name;
    if (n == "Caption")
        setCaption(layoutString(p));
    else if (n == "ClientWidth")
        setClientWidth(layoutInt(p));
    else if (n == "ClientHeight")
        setClientHeight(layoutInt(p));
    else if (n == "Position")
        setPosition(static_cast<TPosition>(layoutChoice(p, {"poDesigned", "poScreenCenter"})));
    else if (n == "BorderStyle")
        setBorderStyle(static_cast<TFormBorderStyle>(layoutChoice(p, {"bsSizeable", "bsDialog"})));
    else if (n == "BorderIcons") {
        for (const std::string& icon : layoutSet(p))
            if (icon != "biSystemMenu" && icon != "biMinimize" && icon != "biMaximize")
                layoutBadValue(p, "has an unknown icon " + icon);
    } else if (n == "PixelsPerInch")
        pixelsPerInch_ = layoutInt(p);
    else if (n == "TextHeight")
        textHeight_ = layoutInt(p);
    else if (n == "Scaled")
        setScaled(layoutBool(p));
    else if (n == "AutoScroll")
        setAutoScroll(layoutBool(p));
    else if (n == "OldCreateOrder")
        oldCreateOrder_ = layoutBool(p);
    else if (n == "HelpFile")
        setHelpFile(layoutString(p));
    else if (n == "OnCreate")
        setOnCreate(context.handler(p));
    else if (n == "ActiveControl")
        context.reference(p, [this, p](TComponent* c) {
            auto* control = dynamic_cast<TControl*>(c);
            if (control == nullptr) layoutBadValue(p, "must name a control");
            activeControl_ = control;
        });
    else if (n == "Constraints.MinWidth")
        constraints_.setMinWidth(layoutInt(p));
    else if (n == "Constraints.MinHeight")
        constraints_.setMinHeight(layoutInt(p));
    else if (n == "Constraints.MaxWidth")
        constraints_.setMaxWidth(layoutInt(p));
    else if (n == "Constraints.MaxHeight")
        constraints_.setMaxHeight(layoutInt(p));
    else if (n == "Visible") {
        if (layoutBool(p)) layoutBadValue(p, "must be False: forms are shown by the program");
    } else
        return TControl::setProperty(p, context);
    return true;
}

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

    void load(const LayoutObject& root, std::string_view className) {
        if (root.className != className)
            fail(root.line,
                 "the layout is of class " + root.className + ", not " + std::string(className));
        form_.setName(root.name);
        std::vector<TComponent*> created;
        form_.setLoading(true);
        for (const auto& p : root.properties) apply(form_, p);
        for (const auto& child : root.children) build(child, &form_, nullptr, created);
        for (const auto& [name, field] : fields_)
            if (!field.bound) throw LayoutError("the layout has no component for field " + name);
        for (const auto& resolve : references_) resolve();
        form_.scaleToScreen();
        form_.alignControls();
        // Windowed controls stand above the labels, which keep their order.
        std::vector<TControl*> all;
        form_.allControls(&form_, all);
        for (TControl* c : all)
            if (c->isWindowed()) c->widget()->raise();
        form_.setLoading(false);
        for (TComponent* c : created) c->setLoading(false);
        for (TComponent* c : created) c->loaded();
        form_.loaded();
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

    void apply(TComponent& component, const LayoutProperty& p) {
        if (!component.setProperty(p, *this))
            fail(p.line, "unknown property " + p.name + " of " + component.Name());
    }

    static TComponent* make(const std::string& className, TComponent* owner) {
        if (className == "TLabel") return new TLabel(owner);
        if (className == "TEdit") return new TEdit(owner);
        if (className == "TComboBox") return new TComboBox(owner);
        if (className == "TBitBtn") return new TBitBtn(owner);
        if (className == "TPanel") return new TPanel(owner);
        if (className == "TPopupMenu") return new TPopupMenu(owner);
        if (className == "TMenuItem") return new TMenuItem(owner);
        return nullptr;
    }

    void build(const LayoutObject& object, TControl* parentControl, TPopupMenu* parentMenu,
               std::vector<TComponent*>& created) {
        if (form_.FindComponent(object.name) != nullptr)
            fail(object.line, "a second component named " + object.name);
        TComponent* component = make(object.className, &form_);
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

        for (const auto& p : object.properties) apply(*component, p);
        auto* menu = dynamic_cast<TPopupMenu*>(component);
        for (const auto& child : object.children) {
            if (menu == nullptr && control == nullptr)
                fail(child.line, object.name + " cannot hold components");
            build(child, menu != nullptr ? nullptr : control, menu, created);
        }
    }

    TForm& form_;
    std::map<std::string, Field> fields_;
    std::map<std::string, TNotifyEvent> handlers_;
    std::vector<std::function<void()>> references_;
};

void TForm::loadLayoutText(std::string_view text, std::string_view className,
                           const std::vector<LayoutBinding>& table) {
    FormLoader(*this, table).load(readLayout(text), className);
    // The creation event runs inside the creation; an error escaping it is
    // reported, and the form is created all the same.
    dispatchEvent(onCreate_, this);
}

void TForm::loadLayout(std::string_view name, std::string_view className,
                       const std::vector<LayoutBinding>& table) {
    QFile file(QStringLiteral(":/layouts/") + toQString(name) + QStringLiteral(".layout"));
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError("the layout " + std::string(name) + " is not in the program");
    const QByteArray text = file.readAll();
    loadLayoutText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                   className, table);
}

}  // namespace tallymere
