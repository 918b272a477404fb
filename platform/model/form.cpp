/*
 * Holds the state of a form, its size, frame, limits and caption, and carries it to the native
 * window when there is one. Layouts and the program speak in outer sizes or client sizes; the
 * client size is what the window receives, and the outer size is that plus a fixed frame
 * allowance. A form loads its layout, may be scaled to the screen's text height, and gets its
 * place and first focus when it is first shown. ShowModal runs on the same showing code and waits
 * in a native loop until a modal result ends it.
 */
#include "platform/model/form.h"

#include <algorithm>
#include <limits>

#include "platform/contract/exceptions.h"
#include "platform/contract/graphics.h"
#include "platform/model/application.h"
#include "platform/model/component_class.h"
#include "platform/model/embedded_files.h"
#include "platform/model/screen.h"

namespace tallymere {

namespace {

// Window frame and title bar around the client area, as layouts count them.
struct FrameAllowance {
    int width, height;
};
// Converts between outer and client size: a dialog 306 wide has a client area 300 wide, a sizeable
// form of the same client area is 308 wide.
FrameAllowance frameOf(TFormBorderStyle style) {
    return style == TFormBorderStyle::bsDialog ? FrameAllowance{6, 25} : FrameAllowance{8, 27};
}

constexpr int kNoLimit = std::numeric_limits<int>::max();

// Each form adds itself in its constructor and removes itself in its destructor, so the pointers
// stay valid between those two points. The list is made on first use.
std::vector<TForm*>& allForms() {
    static std::vector<TForm*> forms;
    return forms;
}

}  // namespace

// A negative value is refused before anything is stored, so the old limit stays in force. The
// callback runs after the store because applyConstraints reads all the limits back.
void TSizeConstraints::set(int& slot, int value) {
    if (value < 0) throw ERangeError();
    slot = value;
    if (onChange_) onChange_();
}

TForm::TForm(TComponent* owner)
    : TControl(owner), maxClientWidth_(kNoLimit), maxClientHeight_(kNoLimit) {
    allForms().push_back(this);
    constraints_.setOnChange([this] { applyConstraints(); });
    setColor(clBtnFace);
}

TForm::~TForm() {
    // Stopped first, so that controls losing the focus while they are destroyed raise no entry or
    // exit events on a form that is half gone.
    rules_.stop();
    std::erase(allForms(), this);
    // The controls' windows live inside the form's window, which goes last.
    destroyComponents();
}

TForm* activeForm() {
    for (TForm* form : allForms())
        if (form->HandleAllocated() && static_cast<FormPeer*>(form->peer())->isActive())
            return form;
    return nullptr;
}

std::unique_ptr<WindowPeer> TForm::createPeer(WindowPeer*) { return createFormPeer(peerEvents()); }

void TForm::pushState() {
    TControl::pushState();
    if (pushNeeded(pushedCaption_, caption_)) formPeer()->setCaption(caption_);
    // Until a border style or icon has been set, or the constraints have changed the maximise
    // button, the window keeps the frame it was created with.
    if (frameChosen_) pushFrame();
    pushLimits();
    pushClientSize();
    // A window made to be shown gets its place with the rest of its state.
    if (shownBefore_) placeOnFirstShow();
}

void TForm::setCaption(std::string caption) {
    caption_ = std::move(caption);
    if (pushNeeded(pushedCaption_, caption_)) formPeer()->setCaption(caption_);
}

void TForm::pushFrame() {
    const bool dialog = borderStyle_ == TFormBorderStyle::bsDialog;
    const TitleBarBoxes boxes = titleBarBoxes();
    if (pushNeeded(pushedFrame_, {dialog, boxes.close, boxes.minimize, boxes.maximize}))
        formPeer()->setFrame(dialog, boxes);
}

void TForm::pushLimits() {
    if (pushNeeded(pushedLimits_,
                   {minClientWidth_, minClientHeight_, maxClientWidth_, maxClientHeight_}))
        formPeer()->setSizeLimits(minClientWidth_, minClientHeight_, maxClientWidth_,
                                  maxClientHeight_);
}

void TForm::pushClientSize() {
    if (pushNeeded(pushedClientSize_, {clientWidth_, clientHeight_, 0, 0}))
        formPeer()->setClientSize(clientWidth_, clientHeight_);
}

// Keeps the client size and lets the outer size follow: a sizeable form of 408 by 327 has a client
// area of 400 by 300 and becomes a dialog of 406 by 325. The maximise button starts from the
// style's default, and applyConstraints at the end takes it away again if the size is fixed.
void TForm::setBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    frameChosen_ = true;
    maximizeButton_ = style == TFormBorderStyle::bsSizeable;
    pushFrame();
    setBounds(Left(), Top(), clientWidth_ + frameWidth(), clientHeight_ + frameHeight());
    applyConstraints();
}

TitleBarBoxes TForm::titleBarBoxes() const {
    // Without the system menu a window has no box at all; a dialog frame has none but close.
    const bool window = borderStyle_ == TFormBorderStyle::bsSizeable;
    return {.close = systemMenuIcon_,
            .minimize = systemMenuIcon_ && minimizeIcon_ && window,
            .maximize = systemMenuIcon_ && maximizeIcon_ && maximizeButton_};
}

void TForm::setBorderIcons(bool systemMenu, bool minimize, bool maximize) {
    systemMenuIcon_ = systemMenu;
    minimizeIcon_ = minimize;
    maximizeIcon_ = maximize;
    frameChosen_ = true;
    pushFrame();
}

int TForm::frameWidth() const { return frameOf(borderStyle_).width; }
int TForm::frameHeight() const { return frameOf(borderStyle_).height; }

void TForm::setBounds(int left, int top, int width, int height) {
    // Worked out before the base class gets the outer bounds, so whatever that call sets off
    // already sees the new client size. A form smaller than its frame gets a client area of 0, not
    // a negative one.
    clientWidth_ = std::max(0, width - frameWidth());
    clientHeight_ = std::max(0, height - frameHeight());
    TControl::setBounds(left, top, width, height);
}

void TForm::boundsChanged() {
    if (Loading()) return;
    // A dialog's limits are its current size, so they must follow each change before the new
    // client size is pushed; the old limits would hold the window back.
    if (borderStyle_ == TFormBorderStyle::bsDialog) applyConstraints();
    pushClientSize();
    alignControls();
}

void TForm::setClientWidth(int width) { setWidth(width + frameWidth()); }
void TForm::setClientHeight(int height) { setHeight(height + frameHeight()); }

// Turns the outer limits into client limits, pushes them and then brings the form inside them. A
// constraint of 0 means none: the minimum becomes 0 and the maximum kNoLimit. On a sizeable form a
// MinWidth of 208 gives a smallest client width of 200.
void TForm::applyConstraints() {
    const auto client = [](int outer, int frame) {
        return outer == 0 ? 0 : std::max(0, outer - frame);
    };
    int minW = client(constraints_.MinWidth(), frameWidth());
    int minH = client(constraints_.MinHeight(), frameHeight());
    int maxW =
        constraints_.MaxWidth() == 0 ? kNoLimit : client(constraints_.MaxWidth(), frameWidth());
    int maxH =
        constraints_.MaxHeight() == 0 ? kNoLimit : client(constraints_.MaxHeight(), frameHeight());
    if (borderStyle_ == TFormBorderStyle::bsDialog) {
        // A dialog frame cannot be resized at all.
        minW = maxW = clientWidth_;
        minH = maxH = clientHeight_;
    }
    minClientWidth_ = minW;
    minClientHeight_ = minH;
    maxClientWidth_ = maxW;
    maxClientHeight_ = maxH;
    pushLimits();
    // A window whose smallest and largest sizes agree offers no maximise button.
    const bool fixed = minW == maxW && minH == maxH;
    // The two flags are equal exactly when the button is wrong: both true is a button on a fixed
    // window, both false is a resizable window without one. Flipping it in those cases avoids a
    // needless push in the others.
    if (borderStyle_ == TFormBorderStyle::bsSizeable && maximizeButton_ == fixed) {
        maximizeButton_ = !fixed;
        frameChosen_ = true;
        pushFrame();
    }
    const int w = std::clamp(clientWidth_, minW, maxW);
    const int h = std::clamp(clientHeight_, minH, maxH);
    // Resizing only when the clamp changed something also ends the recursion, since a size already
    // inside the limits comes through unchanged.
    if (w != clientWidth_ || h != clientHeight_)
        setBounds(Left(), Top(), w + frameWidth(), h + frameHeight());
}

// Before any control has been entered, this answers with the one chosen by the layout or the
// program.
TControl* TForm::ActiveControl() const {
    TControl* entered = rules_.enteredControl();
    return entered != nullptr ? entered : activeControl_;
}

void TForm::setActiveControl(TControl* control) {
    activeControl_ = control;
    // On a form that is not showing, the choice is only remembered; makeWindowToShow gives that
    // control the first focus.
    if (control != nullptr && Showing()) control->SetFocus();
}

void TForm::placeOnFirstShow() {
    if (position_ == TPosition::poScreenCenter) {
        const int left = centredStart(0, screenWidth(), Width());
        const int top = centredStart(0, screenHeight(), Height());
        TControl::setBounds(left, top, Width(), Height());
        // The window system centres by the frame it really draws.
        formPeer()->moveToScreenCentre(Left(), Top());
        return;
    }
    formPeer()->moveTo(Left(), Top());
}

// Prepares the window without showing it, and does the placing and the first focus only once.
// Later calls just make sure that a window exists, so a form the user has moved is not put back
// when it is shown again.
void TForm::makeWindowToShow() {
    if (shownBefore_) {
        HandleNeeded();
        return;
    }
    // Must be set before HandleNeeded, because pushState reads it to decide whether the new window
    // is to be placed.
    shownBefore_ = true;
    if (!HandleAllocated()) {
        HandleNeeded();  // placed as its state is pushed
    } else {
        // A window that existed before the first show had its state pushed while shownBefore_ was
        // still false, so its placing is made up for here.
        pushClientSize();
        placeOnFirstShow();
    }
    TControl* first = activeControl_;
    if (first == nullptr) {
        const auto cycle = tabCycle();
        if (!cycle.empty()) first = cycle.front();
    }
    // The window is not active yet: the control is entered when it is.
    if (first != nullptr && first->HandleAllocated())
        first->peer()->setFocus(FocusReason::Activation);
}

void TForm::Show() {
    makeWindowToShow();
    showing_ = true;
    formPeer()->show();
}

void TForm::Hide() {
    showing_ = false;
    if (HandleAllocated()) formPeer()->setVisible(false);
}

void TForm::setAutoScroll(bool autoScroll) {
    if (autoScroll) throw Exception("A form has no scroll bars");
}

void TForm::setModalResult(TModalResult result) {
    modalResult_ = result;
    // Outside a modal run the result is only stored. Setting mrNone does not close the dialog.
    if (!modal_ || result == mrNone) return;
    // The window goes at once; ShowModal returns once the event is handled.
    Hide();
    formPeer()->endModalLoop();
}

TModalResult TForm::ShowModal() {
    // Noted before this form's window appears, since afterwards the active form would be this one.
    TForm* const returnForm = activeForm();
    TControl* const returnControl = returnForm != nullptr ? returnForm->focusedControl() : nullptr;
    modalResult_ = mrNone;
    makeWindowToShow();
    formPeer()->setModal(true);
    Show();
    if (TControl* first = ActiveControl(); first != nullptr && first->canFocus()) first->SetFocus();
    // Set only after the form is shown and its first control focused. A handler that sets a result
    // during those steps therefore just stores it, with no loop to end yet, and the test on the
    // next line then skips the loop.
    modal_ = true;
    if (modalResult_ == mrNone) formPeer()->runModalLoop();
    modal_ = false;
    const TModalResult result = modalResult_;
    // Needed for a result that was set before the loop began, when setModalResult did not hide the
    // window.
    Hide();
    formPeer()->setModal(false);
    // The focus comes back with the window, which is no entry into the control.
    if (returnForm != nullptr && returnForm->HandleAllocated()) returnForm->formPeer()->activate();
    if (returnControl != nullptr && returnControl->HandleAllocated())
        returnControl->peer()->setFocus(FocusReason::Activation);
    return result;
}

void TForm::Close() { closeRequested(); }

void TForm::closeRequested() {
    // Closing a dialog counts as cancelling it, unless a result has already been chosen; that one
    // is kept.
    if (modal_) {
        // ShowModal hides the window once its loop has ended.
        if (modalResult_ == mrNone) setModalResult(mrCancel);
        return;
    }
    Hide();
    if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TForm::paint(Canvas& canvas) {
    canvas.fillRect(0, 0, canvas.width(), canvas.height(), shownColor());
}

// Scales by m / d, the new text height over the old. From 13 to 16, a client width of 325 becomes
// 400. The frame allowance is added unscaled, and each child scales itself by the same ratio.
void TForm::changeScale(int m, int d) {
    // The form's own font has already been scaled to the screen; its size and
    // every control follow the text height.
    clientWidth_ = mulDiv(clientWidth_, m, d);
    clientHeight_ = mulDiv(clientHeight_, m, d);
    TControl::setBounds(Left(), Top(), clientWidth_ + frameWidth(), clientHeight_ + frameHeight());
    for (TControl* child : Controls()) child->changeScale(m, d);
}

// The font comes first, because the controls follow the text height measured with the scaled font.
// A font height of 12 designed at 96 pixels per inch becomes 15 at 120. A stored density or text
// height of 0 skips its step.
void TForm::scaleToScreen() {
    if (!scaled_) return;
    const int screen = screenPixelsPerInch();
    if (pixelsPerInch_ > 0 && screen != pixelsPerInch_)
        Font().setHeight(mulDiv(Font().Height(), screen, pixelsPerInch_));
    if (textHeight_ > 0) {
        const int now = textHeight(Font());
        if (now != textHeight_) {
            changeScale(now, textHeight_);
            scaledTo_ = now;
            scaledFrom_ = textHeight_;
            // Storing the new text height here and the screen's density below makes a second call
            // find nothing left to scale.
            textHeight_ = now;
        }
    }
    pixelsPerInch_ = screen;
}

void TForm::loadLayout(std::string_view name, std::string_view className,
                       const std::vector<LayoutBinding>& table) {
    const std::string path = "layouts/" + std::string(name) + ".layout";
    const std::optional<std::string_view> text = embeddedFile(path);
    if (!text) throw LayoutError("the layout " + std::string(name) + " is not in the program");
    loadLayoutText(*text, className, table);
    // The name is stored only after the base layout has loaded without an error; while it is
    // empty, followScreenClass does nothing. A narrow variant is thus applied on top of a complete
    // form.
    layoutName_ = std::string(name);
    followScreenClass();
}

// The base layout counts as the variant with the empty name. For Form1 a narrow screen asks for
// layouts/Form1.narrow.layout, and a return to a wider screen applies layouts/Form1.layout again.
void TForm::followScreenClass() {
    if (layoutName_.empty()) return;
    const std::string wanted = screenClass() == ScreenClass::narrow ? "narrow" : "";
    if (wanted == layoutVariant_) return;
    const std::string path =
        "layouts/" + layoutName_ + (wanted.empty() ? "" : "." + wanted) + ".layout";
    const std::optional<std::string_view> text = embeddedFile(path);
    // A form without a layout for this screen keeps the one it has.
    if (!text) return;
    applyLayoutVariant(*text, wanted);
    // Recorded only once the layout has been applied, so a form without one for this screen still
    // knows which variant it shows.
    layoutVariant_ = wanted;
}

void followScreenClassInEveryForm() {
    // Walks a copy, because a form created along the way would add itself to the list and
    // invalidate the iteration.
    for (TForm* form : std::vector<TForm*>(allForms())) form->followScreenClass();
}

void followLanguageInEveryForm() {
    for (TForm* form : std::vector<TForm*>(allForms())) form->followLanguage();
}

const ComponentClass& TForm::componentClass() {
    // The limits live in the nested constraints object, while ClassTable wants accessors that take
    // the form. This makes such a pair from two member pointers; the setter goes through
    // TSizeConstraints, so a limit from a layout is checked and applied like one set in code.
    const auto constraint = [](int (TSizeConstraints::*get)() const,
                               void (TSizeConstraints::*set)(int)) {
        return std::pair{[get](const TForm& f) { return (f.Constraints().*get)(); },
                         [set](TForm& f, int value) { (f.Constraints().*set)(value); }};
    };
    const auto [minWidth, setMinWidth] =
        constraint(&TSizeConstraints::MinWidth, &TSizeConstraints::setMinWidth);
    const auto [minHeight, setMinHeight] =
        constraint(&TSizeConstraints::MinHeight, &TSizeConstraints::setMinHeight);
    const auto [maxWidth, setMaxWidth] =
        constraint(&TSizeConstraints::MaxWidth, &TSizeConstraints::setMaxWidth);
    const auto [maxHeight, setMaxHeight] =
        constraint(&TSizeConstraints::MaxHeight, &TSizeConstraints::setMaxHeight);
    static const ComponentClass table =
        ClassTable<TForm>("TForm", &TControl::componentClass())
            .property("Caption", &TForm::Caption, &TForm::setCaption)
            .property("ClientWidth", &TForm::ClientWidth, &TForm::setClientWidth)
            .property("ClientHeight", &TForm::ClientHeight, &TForm::setClientHeight)
            .choice("Position", &TForm::Position, &TForm::setPosition,
                    {"poDesigned", "poScreenCenter"})
            .choice("BorderStyle", &TForm::BorderStyle, &TForm::setBorderStyle,
                    {"bsSizeable", "bsDialog"})
            .custom("BorderIcons",
                    [](TForm& form, const LayoutProperty& p) {
                        // Icons missing from the set are switched off, so an empty set leaves the
                        // title bar without boxes. Nothing reaches the form until the whole set
                        // has been read, so an unknown name changes no icon.
                        bool systemMenu = false, minimize = false, maximize = false;
                        for (const std::string& icon : layoutSet(p)) {
                            if (icon == "biSystemMenu")
                                systemMenu = true;
                            else if (icon == "biMinimize")
                                minimize = true;
                            else if (icon == "biMaximize")
                                maximize = true;
                            else
                                layoutBadValue(p, "has an unknown icon " + icon);
                        }
                        form.setBorderIcons(systemMenu, minimize, maximize);
                    })
            .property("PixelsPerInch", &TForm::PixelsPerInch, &TForm::setPixelsPerInch)
            .property("TextHeight", &TForm::TextHeight, &TForm::setTextHeight)
            .property("Scaled", &TForm::Scaled, &TForm::setScaled)
            // No form scrolls (see setAutoScroll).
            .fixed("AutoScroll", "False")
            // OnCreate runs inside the form class's constructor, as it loads its layout:
            // the old creation order is the only one.
            .fixed("OldCreateOrder", "True")
            .property("HelpFile", &TForm::HelpFile, &TForm::setHelpFile)
            .event("OnCreate", &TForm::setOnCreate)
            .reference<TControl>("ActiveControl", &TForm::setActiveControl, "a control")
            .property("Constraints.MinWidth", minWidth, setMinWidth)
            .property("Constraints.MinHeight", minHeight, setMinHeight)
            .property("Constraints.MaxWidth", maxWidth, setMaxWidth)
            .property("Constraints.MaxHeight", maxHeight, setMaxHeight)
            .custom("Visible", [](TForm&, const LayoutProperty& p) {
                if (layoutBool(p))
                    layoutBadValue(p, "must be False: forms are shown by the program");
            });
    return table;
}

}  // namespace tallymere
