#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/contract/modal_result.h"
#include "platform/model/component.h"
#include "platform/model/focus_rules.h"

namespace tallymere {

enum class TPosition { poDesigned, poScreenCenter };
enum class TFormBorderStyle { bsSizeable, bsDialog };

// Limits on a window's outer size; 0 means no limit. A negative value raises
// ERangeError and changes nothing.
class TSizeConstraints {
  public:
    int MinWidth() const { return minWidth_; }
    int MinHeight() const { return minHeight_; }
    int MaxWidth() const { return maxWidth_; }
    int MaxHeight() const { return maxHeight_; }
    void setMinWidth(int value) { set(minWidth_, value); }
    void setMinHeight(int value) { set(minHeight_, value); }
    void setMaxWidth(int value) { set(maxWidth_, value); }
    void setMaxHeight(int value) { set(maxHeight_, value); }
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

  private:
    void set(int& slot, int value);

    int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
    std::function<void()> onChange_;
};

class TBitBtn;

// A window built from a stored layout. A form class names its fields and
// handlers in one table and loads its layout from its constructor; the reader
// creates every component the layout lists, binds each to the field of its
// name and each event to the handler of its name, scales the layout to the
// screen and then runs OnCreate. The native windows are made when the form is
// first shown, with everything the layout and OnCreate gave them. Any name the
// layout gives that the classes or the table do not know is a LayoutError.
//
// The form owns the keyboard and focus rules every window shares
// (platform/model/focus_rules.h).
class TForm : public TControl {
  public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    static const ComponentClass& componentClass();

    // One entry of a form class's table: a field, or a handler.
    struct LayoutBinding {
        std::string name;
        std::function<bool(TComponent*)> bindField;  // false when the type does not fit
        TNotifyEvent handler;
    };
    template <class T>
    static LayoutBinding field(std::string name, T*& slot) {
        return {std::move(name),
                [&slot](TComponent* component) {
                    slot = dynamic_cast<T*>(component);
                    return slot != nullptr;
                },
                {}};
    }
    template <class F>
    LayoutBinding handler(std::string name, void (F::*method)(TObject*)) {
        F* self = static_cast<F*>(this);
        return {std::move(name), {}, [self, method](TObject* sender) { (self->*method)(sender); }};
    }

    // Loads the layout built into the program as "layouts/<name>.layout". The
    // top object's class must be className. On a narrow screen the form is
    // then laid out by "layouts/<name>.narrow.layout" where the program has it.
    void loadLayout(std::string_view name, std::string_view className,
                    const std::vector<LayoutBinding>& table);
    // Lays the form out again by another stored layout of it, a variant for
    // another screen: the same components, of the same classes, nested alike
    // and in the same order. Only where each stands and its size are taken
    // (Left, Top, Width, Height, ClientWidth, ClientHeight), scaled as the
    // form was; texts, lists, selections and the focus stay as they are, and a
    // size the form had fixed is fixed at the new one. LayoutError, naming the
    // line, where the variant does not fit the form. The variant's name
    // ("narrow") picks the language's adjustments of it (translateLayout).
    void applyLayoutVariant(std::string_view text, std::string_view variant = {});
    // Takes the stored layout for the screen's class (screenClass()) when the
    // form has one and does not show it already.
    void followScreenClass();
    // Loads a layout from its text.
    void loadLayoutText(std::string_view text, std::string_view className,
                        const std::vector<LayoutBinding>& table);
    // Shows the form in the language chosen since it was loaded (setLanguage): its stored
    // layout's texts translated again and the language's adjustments laid over where each
    // component stands, then languageChanged(). What the program wrote since (an answer, a
    // box's text) stays.
    void followLanguage();

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);
    TPosition Position() const { return position_; }
    void setPosition(TPosition position) { position_ = position; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TFormBorderStyle style);
    // Which title-bar boxes the window offers (the layouts' BorderIcons): without the system
    // menu none; a dialog frame offers only close; maximise only where the size may change.
    void setBorderIcons(bool systemMenu, bool minimize, bool maximize);
    TitleBarBoxes titleBarBoxes() const;

    // Width and Height are the outer size, frame and title bar included;
    // ClientWidth and ClientHeight the area inside.
    int ClientWidth() const override { return clientWidth_; }
    int ClientHeight() const override { return clientHeight_; }
    void setClientWidth(int width);
    void setClientHeight(int height);
    void setBounds(int left, int top, int width, int height) override;
    // Frame and title bar: outer size less client size.
    int frameWidth() const;
    int frameHeight() const;

    TSizeConstraints& Constraints() { return constraints_; }
    const TSizeConstraints& Constraints() const { return constraints_; }
    // The resolution and line height the layout was made at; loading scales
    // the layout from them to the screen's.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void setPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
    int TextHeight() const { return textHeight_; }
    void setTextHeight(int height) { textHeight_ = height; }
    bool Scaled() const { return scaled_; }
    void setScaled(bool scaled) { scaled_ = scaled; }
    // A form never shows scroll bars: its controls are placed within the client area. Turning
    // AutoScroll off is therefore what every form already does; turning it on raises Exception.
    void setAutoScroll(bool autoScroll);

    // The control that has the focus within the form, or that gets it when the
    // form is first shown.
    TControl* ActiveControl() const;
    void setActiveControl(TControl* control);

    const std::string& HelpFile() const { return helpFile_; }
    void setHelpFile(std::string file) { helpFile_ = std::move(file); }
    // What F1 asks for the nearest help context in this form, in place of the
    // application's help.
    void setHelpHandler(FocusRules::HelpHandler handler) {
        rules_.setHelpHandler(std::move(handler));
    }

    TModalResult ModalResult() const { return modalResult_; }
    // Setting a result other than mrNone closes a modally shown form.
    void setModalResult(TModalResult result);

    void Show();
    // Shows the form modally: every other window is disabled until it closes,
    // by a button with a modal result (that result) or by its title bar
    // (mrCancel). Returns the result; the window that was active gets the
    // focus back on the control that had it.
    TModalResult ShowModal();
    void Hide();
    // Closes the window, as its title bar does. Closing the application's main
    // form ends the application; another form is hidden.
    void Close();
    bool Showing() const { return showing_; }

    const TNotifyEvent& OnCreate() const { return onCreate_; }
    void setOnCreate(TNotifyEvent handler) { onCreate_ = std::move(handler); }

    // The keyboard and focus rules of the form (platform/model/focus_rules.h), and
    // what is asked of them most.
    FocusRules& focusRules() { return rules_; }
    const FocusRules& focusRules() const { return rules_; }
    std::vector<TControl*> tabCycle() const { return rules_.tabCycle(); }
    void selectNext(bool forward) { rules_.selectNext(forward); }
    TControl* enteredControl() const { return rules_.enteredControl(); }
    TControl* focusedControl() const { return rules_.focusedControl(); }
    int focusedHelpContext() const { return rules_.focusedHelpContext(); }
    // What Ctrl+C and Ctrl+Insert copy to the clipboard while the focus is not in an edit box
    // with selected text (where they copy the selection); an empty text copies nothing. Without
    // one the keys go to the focused control.
    void setCopyText(std::function<std::string()> copyText) {
        rules_.setCopyText(std::move(copyText));
    }

    void changeScale(int m, int d) override;
    TForm* asForm() override { return this; }

  protected:
    // Called when the form has followed a change of the user's language, for what it shows
    // besides its layout's texts.
    virtual void languageChanged() {}
    void closeRequested() override;
    void paint(Canvas& canvas) override;
    std::unique_ptr<WindowPeer> createPeer(WindowPeer* parent) override;
    void pushState() override;
    void boundsChanged() override;

  private:
    friend class FormLoader;

    FormPeer* formPeer() const { return static_cast<FormPeer*>(peer()); }
    void applyConstraints();
    void pushFrame();
    void pushLimits();
    void pushClientSize();
    void scaleToScreen();
    void placeOnFirstShow();
    // The window, made (or placed) for its first showing if it is that.
    void makeWindowToShow();

    // The stored layout the form was loaded from and the variant it is laid out by now ("" for
    // the desktop's, "narrow").
    std::string layoutName_;
    std::string layoutVariant_;
    // The scale loading gave the layout, as the line heights it scaled by.
    int scaledTo_ = 1, scaledFrom_ = 1;
    std::string caption_;
    TPosition position_ = TPosition::poDesigned;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    int clientWidth_ = 0, clientHeight_ = 0;
    TSizeConstraints constraints_;
    // The client sizes the user may give the window, as constraints and frame allow.
    int minClientWidth_ = 0, minClientHeight_ = 0;
    int maxClientWidth_ = 0, maxClientHeight_ = 0;
    // The frame's kind is left to the window system until a layout or the
    // program asks for one.
    bool frameChosen_ = false;
    bool maximizeButton_ = false;
    bool systemMenuIcon_ = true;
    bool minimizeIcon_ = true;
    bool maximizeIcon_ = true;
    int pixelsPerInch_ = 96;
    int textHeight_ = 0;
    bool scaled_ = true;
    TControl* activeControl_ = nullptr;
    std::string helpFile_;
    TModalResult modalResult_ = mrNone;
    bool shownBefore_ = false;
    bool showing_ = false;
    bool modal_ = false;
    FocusRules rules_{*this};
    TNotifyEvent onCreate_;
    Pushed<std::string> pushedCaption_;
    Pushed<std::array<bool, 4>> pushedFrame_;  // dialog frame; close, minimise, maximise boxes
    Pushed<std::array<int, 4>> pushedLimits_, pushedClientSize_;
};

// The form whose window is active, or none.
TForm* activeForm();

// Every form takes the stored layout for the screen's class (TForm::followScreenClass).
void followScreenClassInEveryForm();

// Every form shows the language chosen since it was loaded (TForm::followLanguage).
void followLanguageInEveryForm();

}  // namespace tallymere
