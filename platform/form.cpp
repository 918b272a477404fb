/*
 * Runs a form as a Qt window whose widget covers only the client area, while layouts and callers
 * count an outer size that includes a nominal frame. The client size is the value kept through
 * changes of border style and scale; the outer bounds are worked out from it by adding the frame
 * allowance. Size limits go through applyConstraints, which turns outer limits into client limits
 * for Qt and corrects the size if it falls outside them. During loading, bounds are only recorded,
 * and the first Show places and sizes the window. A modal run ends through setModalResult, which a
 * closed window reaches too.
 */
#include "platform/form.h"

#include <QApplication>
#include <QEventLoop>
#include <algorithm>

#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/form_widget.h"
#include "platform/graphics.h"
#include "platform/load_context.h"
#include "platform/qt_bridge.h"
#include "platform/screen.h"

namespace tallymere {

namespace {

// Window frame and title bar around the client area, as layouts count them.
struct FrameAllowance {
    int width, height;
};
FrameAllowance frameOf(TFormBorderStyle style) {
    return style == TFormBorderStyle::bsDialog ? FrameAllowance{6, 25} : FrameAllowance{8, 27};
}

}  // namespace

// A negative value throws before anything changes. The slot is written before the callback runs,
// because applyConstraints reads the limits back; 0 means no limit there.
void TSizeConstraints::set(int& slot, int value) {
    if (value < 0) throw ERangeError();
    slot = value;
    if (onChange_) onChange_();
}

// FormWidget receives the form before the form's own members exist. Its constructor only stores
// the reference and must not call into the form.
TForm::TForm(TComponent* owner) : TControl(owner, new FormWidget(*this)) {
    installFormKeyFilter();
    constraints_.setOnChange([this] { applyConstraints(); });
    setColor(clBtnFace);
    fontChanged();
}

TForm::~TForm() {
    destroying_ = true;
    // The controls' widgets live inside the form's widget, which goes last.
    destroyComponents();
}

// The search starts at the control itself, so a form is its own parent form. A null control, or
// one whose chain of parents holds no form, gives null.
TForm* parentForm(TControl* control) {
    for (TControl* c = control; c != nullptr; c = c->Parent())
        if (auto* form = dynamic_cast<TForm*>(c)) return form;
    return nullptr;
}

TForm* activeForm() {
    // The cast gives null both when no window is active and when the active one is not a form's
    // window.
    auto* widget = dynamic_cast<FormWidget*>(QApplication::activeWindow());
    return widget != nullptr ? &widget->form() : nullptr;
}

void TForm::setCaption(std::string caption) {
    caption_ = std::move(caption);
    widget()->setWindowTitle(toQString(caption_));
}

void TForm::setBorderStyle(TFormBorderStyle style) {
    // Must be stored first: frameWidth and frameHeight below read it.
    borderStyle_ = style;
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style == TFormBorderStyle::bsSizeable)
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    else
        flags |= Qt::Dialog;
    widget()->setWindowFlags(flags);
    widget()->setWindowIcon(style == TFormBorderStyle::bsDialog ? blankWindowIcon() : QIcon());
    // Keeps the client size and lets the outer size follow the new frame: a 300 by 200 client area
    // is 308 by 227 outside when sizeable and 306 by 225 as a dialog. ClientWidth and BorderStyle
    // can therefore come in either order in a layout.
    setBounds(Left(), Top(), clientWidth_ + frameWidth(), clientHeight_ + frameHeight());
    // Needed for a change from dialog to sizeable, where the limits that pinned the dialog's size
    // must be lifted.
    applyConstraints();
}

int TForm::frameWidth() const { return frameOf(borderStyle_).width; }
int TForm::frameHeight() const { return frameOf(borderStyle_).height; }

void TForm::setBounds(int left, int top, int width, int height) {
    // The client size is updated before the base class takes the bounds, since boundsChanged works
    // from it. An outer size smaller than the frame gives 0, not a negative size.
    clientWidth_ = std::max(0, width - frameWidth());
    clientHeight_ = std::max(0, height - frameHeight());
    TControl::setBounds(left, top, width, height);
}

void TForm::boundsChanged() {
    if (Loading()) return;
    // A dialog's limits equal its current size, so they must move to the new size first or Qt
    // would hold the resize below to the old one.
    if (borderStyle_ == TFormBorderStyle::bsDialog) applyConstraints();
    widget()->resize(clientWidth_, clientHeight_);
    alignControls();
}

void TForm::setClientWidth(int width) { setWidth(width + frameWidth()); }
void TForm::setClientHeight(int height) { setHeight(height + frameHeight()); }

void TForm::applyConstraints() {
    // Constraints count the frame and Qt's limits do not: a MinWidth of 320 on a sizeable form
    // becomes 312. An outer value of 0 stays 0, which is no minimum.
    const auto client = [](int outer, int frame) {
        return outer == 0 ? 0 : std::max(0, outer - frame);
    };
    int minW = client(constraints_.MinWidth(), frameWidth());
    int minH = client(constraints_.MinHeight(), frameHeight());
    // An unset maximum must become Qt's largest size; passing 0 on would pin the window to
    // nothing.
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
    // True only when the button is present on a fixed window or absent from a resizable one. Qt
    // hides a window whose flags change, so they are left alone otherwise, and a visible window is
    // shown again below.
    if (borderStyle_ == TFormBorderStyle::bsSizeable &&
        widget()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) == fixed) {
        const bool visible = widget()->isVisible();
        widget()->setWindowFlag(Qt::WindowMaximizeButtonHint, !fixed);
        if (visible) widget()->show();
    }
    const int w = std::clamp(clientWidth_, minW, maxW);
    const int h = std::clamp(clientHeight_, minH, maxH);
    // Calls setBounds only if a limit moved the size. A dialog never gets here, since its limits
    // are its own size, so boundsChanged calling this method does not recurse without end.
    if (w != clientWidth_ || h != clientHeight_)
        setBounds(Left(), Top(), w + frameWidth(), h + frameHeight());
}

TControl* TForm::ActiveControl() const { return focused_ != nullptr ? focused_ : activeControl_; }

void TForm::setActiveControl(TControl* control) {
    // Before the form is shown the choice is only remembered; the first Show gives it the focus.
    activeControl_ = control;
    if (control != nullptr && Showing()) control->SetFocus();
}

void TForm::placeOnFirstShow() {
    if (position_ == TPosition::poScreenCenter) {
        // Centres the outer size: a 408 wide form on a 1024 wide screen starts at 308. A form
        // larger than the screen starts at 0, which keeps its title bar reachable.
        const int left = std::max(0, (screenWidth() - Width()) / 2);
        const int top = std::max(0, (screenHeight() - Height()) / 2);
        TControl::setBounds(left, top, Width(), Height());
    }
    widget()->move(Left(), Top());
}

void TForm::Show() {
    // Later calls skip placing and sizing, so the window stays where the user left it.
    if (!shownBefore_) {
        shownBefore_ = true;
        placeOnFirstShow();
        widget()->resize(clientWidth_, clientHeight_);
        TControl* first = activeControl_;
        if (first == nullptr) {
            const auto cycle = tabCycle();
            if (!cycle.empty()) first = cycle.front();
        }
        // The window is not active yet; Qt remembers the widget and gives it the keyboard once the
        // window becomes active.
        if (first != nullptr) first->widget()->setFocus(Qt::ActiveWindowFocusReason);
    }
    widget()->show();
    widget()->raise();
    widget()->activateWindow();
}

void TForm::Hide() { widget()->hide(); }

void TForm::setModalResult(ModalResult result) {
    modalResult_ = result;
    // The result is stored before the loop is told to quit, because ShowModal reads it afterwards.
    // Setting mrNone leaves the loop running.
    if (modalLoop_ != nullptr && result != mrNone) modalLoop_->quit();
}

ModalResult TForm::ShowModal() {
    // Both are noted before Show, which moves activation and focus to this form.
    QWidget* const returnFocus = QApplication::focusWidget();
    QWidget* const returnWindow = QApplication::activeWindow();
    // Clears the result of an earlier run, which would otherwise skip the loop below.
    modalResult_ = mrNone;
    widget()->setWindowModality(Qt::ApplicationModal);
    Show();
    // Show sets the focus only the first time, so repeated runs need it set here.
    if (TControl* first = ActiveControl(); first != nullptr && first->canFocus())
        first->widget()->setFocus(Qt::OtherFocusReason);
    QEventLoop loop;
    modalLoop_ = &loop;
    // An event handled during Show may already have set a result. Quitting a loop that has not
    // started has no effect, so entering it then would wait for a second answer.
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
    // Closing a modal window counts as mrCancel unless a result is already set, and never ends the
    // program, even for the main form.
    if (modalLoop_ != nullptr) {
        if (modalResult_ == mrNone) setModalResult(mrCancel);
        return;
    }
    if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TForm::allControls(TControl* parent, std::vector<TControl*>& out) const {
    for (TControl* c : parent->Controls()) {
        out.push_back(c);
        allControls(c, out);
    }
}

// Finds the innermost control around a Qt widget by walking up its parents, since a control's
// widget may contain inner widgets that are no controls themselves. Reaching the form's widget
// gives the form; a widget in another window gives null.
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
    // Goes to the base class because the client size is already scaled and the frame does not
    // scale: from 16 to 20, a 400 wide sizeable client becomes 500, and 508 outside.
    TControl::setBounds(Left(), Top(), clientWidth_ + frameWidth(), clientHeight_ + frameHeight());
    for (TControl* child : Controls()) child->changeScale(m, d);
}

// Scales the font by resolution, then everything else by the measured text height. With MS Sans
// Serif at height -13, going from 96 to 120 pixels per inch gives -16, whose line height is 20
// instead of 16, so sizes grow by 20/16. The new values are stored, so a second call at the same
// resolution changes nothing.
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
        // The icons are only checked for known names; the border style alone decides the window's
        // buttons.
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
            // Runs once all components exist, so the layout may name a control that comes later in
            // it.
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

}  // namespace tallymere
