// The hidden prediction dialog, reached by Shift+Alt+P in the running program,
// and the end of the program's message loop by the Close button and the
// title bar.
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/post.h"
#include "app/startup.h"
#include "platform/model/screen.h"
#include "tests/main_window/window_session.h"
#include "tests/support/qt_widget.h"

namespace tallymere::window_test {
namespace {

const Qt::KeyboardModifiers kShiftAlt = Qt::ShiftModifier | Qt::AltModifier;

// The program as start-up makes it: Form1, then the hidden Postf.
class PredictionTest : public WindowSession {
  protected:
    void createForms(TApplication& application) override { startUp(application); }
    void TearDown() override {
        // The session is taken down first; the global is cleared after it, so that the next test
        // cannot meet this test's dialog.
        WindowSession::TearDown();
        Postf = nullptr;
    }

    // The name must be that of a TControl on the main window, as the result of the cast is used
    // directly.
    void focus(const char* name) {
        dynamic_cast<TControl*>(form_->FindComponent(name))->SetFocus();
    }
};

// Screen readers read the dialog as a dialog and its two texts as static text.
TEST_F(PredictionTest, TextsAreReadAsStaticText) {
    // The callback has to close the dialog itself: the modal loop runs inside the key press
    // further down, which does not return before the dialog is answered.
    ModalWatcher watcher([&](QWidget& modal) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&modal)->role(), QAccessible::Dialog);
        for (const TLabel* label : {Postf->Pred, Postf->Version}) {
            QAccessibleInterface* text = QAccessible::queryAccessibleInterface(qt::widgetOf(label));
            EXPECT_EQ(text->role(), QAccessible::StaticText) << label->Name();
            EXPECT_EQ(text->text(QAccessible::Name).toStdString(), label->Caption());
        }
        QTest::mouseClick(qt::widgetOf(Postf->OKButton), Qt::LeftButton);
    });
    // Key presses reach the form's shortcut handling only through an active window, so this comes
    // before the press.
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
    press(Qt::Key_P, kShiftAlt);
    EXPECT_EQ(watcher.seen(), 1);
}

// The parameter names the control that holds the focus when the shortcut is pressed.
class PredictionFrom : public PredictionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PredictionFrom, ShiftAltPOpensTheDialogAndItsCloseChangesNothing) {
    // Recognisable contents in a box and in the answer panel, so that a dialog that cleared or
    // recalculated either would be noticed at the end.
    form_->WinsEdit->setText("12");
    form_->Panel1->setCaption(".500");
    focus(GetParam());
    // Taken after the focus is set, so that the comparison covers the dialog's effect and not that
    // of moving the focus.
    const std::vector<std::string> highlightBefore = highlighted();
    bool okFocused = false;
    std::string caption;
    ModalWatcher watcher([&](QWidget& modal) {
        caption = modal.windowTitle().toStdString();
        // The dialog's window becomes active a moment after it is shown, and
        // only then does a control of it hold the keyboard focus.
        okFocused = QTest::qWaitFor([] { return Postf->OKButton->Focused(); }, 2000);
        QTest::mouseClick(qt::widgetOf(Postf->OKButton), Qt::LeftButton);
    });
    press(Qt::Key_P, kShiftAlt);
    EXPECT_EQ(watcher.seen(), 1);
    EXPECT_EQ(caption, "arghh");
    EXPECT_TRUE(okFocused);
    EXPECT_FALSE(Postf->Showing());
    // The focus can be back on its control only once the main window is active again, so the check
    // of its name waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
    EXPECT_EQ(focusedName(*form_), GetParam()) << "the focus came back";
    EXPECT_EQ(highlighted(), highlightBefore);
    EXPECT_EQ(form_->WinsEdit->Text(), "12");
    EXPECT_EQ(form_->Panel1->Caption(), ".500");
}

// The last argument makes the control's name the end of the test's name, which GoogleTest limits
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FocusedControls, PredictionFrom,
                         ::testing::Values("WinsEdit", "HsEdit", "ERATcb", "WLBtn", "BitBtn1"),
                         [](const auto& info) { return std::string(info.param); });

struct ShortcutCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
};

class PredictionShortcut : public PredictionTest,
                           public ::testing::WithParamInterface<ShortcutCase> {};
// GoogleTest finds this by the argument's type and prints the case by its name instead of by its
// bytes.
void PrintTo(const ShortcutCase& row, std::ostream* out) { *out << row.name; }

TEST_P(PredictionShortcut, OtherModifiersOpenNothing) {
    // Should a dialog open after all, it is closed at once, so that the test fails on the count
    // below instead of waiting for an answer.
    ModalWatcher watcher([](QWidget& modal) { modal.close(); });
    for (const char* name : {"LossesEdit", "SOTcb", "BitBtn1"}) {
        focus(name);
        press(Qt::Key_P, GetParam().modifiers);
    }
    // Gives a dialog or beep that comes late 20 ms of event handling to show up before the counts
    // are read.
    QTest::qWait(20);
    EXPECT_EQ(watcher.seen(), 0);
    EXPECT_TRUE(beeps_.empty()) << "nor is the Close button pressed";
}

INSTANTIATE_TEST_SUITE_P(Keys, PredictionShortcut,
                         ::testing::Values(ShortcutCase{"Alt", Qt::AltModifier},
                                           ShortcutCase{"Shift", Qt::ShiftModifier},
                                           ShortcutCase{"CtrlShiftAlt",
                                                        kShiftAlt | Qt::ControlModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PredictionTest, ShiftPInAnEditBoxTypesACapital) {
    // Sent to whatever has the focus at the start, so the test also relies on WinsEdit having it
    // first.
    QTest::keyClick(QApplication::focusWidget(), 'P', Qt::ShiftModifier);
    EXPECT_EQ(form_->WinsEdit->Text(), "P");
}

TEST_F(PredictionTest, RightClickShowsNoMenu) {
    bool menuShown = false;
    // An open popup can hold up the click that caused it in a loop of its own. The timer still
    // fires there, notes the popup and closes it, so that the test goes on to its check.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    });
    poll.start(5);
    QTest::mouseClick(qt::widgetOf(form_), Qt::RightButton, {}, QPoint(300, 20));
    // The edit box is tried as well as the bare form, since Qt's own edit widgets bring a context
    // menu by default.
    QTest::mouseClick(qt::widgetOf(form_->WinsEdit), Qt::RightButton);
    QTest::qWait(50);
    EXPECT_FALSE(menuShown);
}

// How the dialog is answered, and what ShowModal returns; nullopt for keys
// that leave it open.
struct AnswerCase {
    const char* name;
    std::function<void(QWidget&)> act;
    std::optional<TModalResult> result;
};

class PredictionAnswer : public PredictionTest, public ::testing::WithParamInterface<AnswerCase> {};
void PrintTo(const AnswerCase& row, std::ostream* out) { *out << row.name; }

TEST_P(PredictionAnswer, ClosesWithItsResultOrStaysOpen) {
    const AnswerCase& row = GetParam();
    bool stayedOpen = false;
    ModalWatcher watcher([&](QWidget& modal) {
        row.act(modal);
        QTest::qWait(20);
        // The dialog is hidden only once its loop has ended, after this
        // action; a result already set means the action closed it.
        stayedOpen = Postf->ModalResult() == mrNone;
        // An action that leaves the dialog open needs this click to end ShowModal, which is why
        // the expected result below falls back to mrOK when the case has none.
        if (stayedOpen) QTest::mouseClick(qt::widgetOf(Postf->OKButton), Qt::LeftButton);
    });
    // Called directly instead of through the shortcut, so that the returned result can be
    // compared.
    const TModalResult result = Postf->ShowModal();
    EXPECT_EQ(stayedOpen, !row.result.has_value());
    EXPECT_EQ(result, row.result.value_or(mrOK));
    EXPECT_TRUE(viewer_.requests().empty()) << "no help was asked for";
}

INSTANTIATE_TEST_SUITE_P(
    Mouse, PredictionAnswer,
    ::testing::Values(
        AnswerCase{
            "ClickOnOK",
            [](QWidget&) { QTest::mouseClick(qt::widgetOf(Postf->OKButton), Qt::LeftButton); },
            mrOK},
        AnswerCase{"CloseBox", [](QWidget& d) { d.close(); }, mrCancel}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PredictionTest, FirstShowingIsCentredAndLaterOnesWhereItWasLeft) {
    std::vector<QPoint> places;
    ModalWatcher watcher([&](QWidget& modal) {
        places.push_back(modal.pos());
        // Only the first showing moves the dialog, after its place was noted. The second and third
        // should therefore both find it at (30, 40): the second shows that the place is
        // remembered, the third that it is not used up.
        if (places.size() == 1) modal.move(30, 40);
        QTest::mouseClick(qt::widgetOf(Postf->OKButton), Qt::LeftButton);
    });
    for (int i = 0; i < 3; ++i) {
        // Each round needs the main window active again after the previous dialog closed, or the
        // shortcut would not reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
        press(Qt::Key_P, kShiftAlt);
    }
    const QPoint centred((screenWidth() - Postf->Width()) / 2,
                         (screenHeight() - Postf->Height()) / 2);
    EXPECT_EQ(places, (std::vector<QPoint>{centred, QPoint(30, 40), QPoint(30, 40)}));
}

TEST_F(PredictionTest, ShiftAltPInAMessageDialogOpensNothingMore) {
    std::vector<std::string> titles;
    ModalWatcher watcher([&](QWidget& modal) {
        titles.push_back(modal.windowTitle().toStdString());
        // Sent to the message dialog itself. If it opened the prediction dialog, the watcher would
        // note a second title, and the list below would no longer be "Error" alone.
        pressIn(modal, Qt::Key_P, kShiftAlt);
        QTest::qWait(20);
        pressIn(modal, Qt::Key_Return);
    });
    QTest::mouseClick(qt::widgetOf(form_->WLBtn), Qt::LeftButton);  // empty boxes: an error
    EXPECT_EQ(titles, std::vector<std::string>{"Error"});
}

// The whole program through its message loop: the loop ends, and the
// program with it, when the main window closes.
struct EndCase {
    const char* name;
    std::function<void(PredictionTest&)> end;
    // Also the number of dialogs expected, since the question before closing comes with one beep.
    std::size_t beeps;
};

class ProgramEnd : public PredictionTest, public ::testing::WithParamInterface<EndCase> {};
void PrintTo(const EndCase& row, std::ostream* out) { *out << row.name; }

TEST_P(ProgramEnd, TheMessageLoopEndsWhenTheMainWindowCloses) {
    const EndCase& row = GetParam();
    ModalWatcher watcher([](QWidget& modal) { pressIn(modal, Qt::Key_Return); });  // Yes
    // Queued before Run, which blocks until the program ends; the action then runs from inside the
    // message loop.
    QTimer::singleShot(0, [&] { row.end(*this); });
    application_->Run();
    EXPECT_TRUE(application_->Terminated());
    EXPECT_FALSE(Form1->Showing());
    EXPECT_FALSE(Postf->Showing());
    EXPECT_EQ(beeps_.size(), row.beeps);
    EXPECT_EQ(watcher.seen(), static_cast<int>(row.beeps));
}

// Escape asks first, so one beep and one dialog, answered by Return; closing the window from its
// title bar asks nothing, so both counts are zero.
INSTANTIATE_TEST_SUITE_P(
    Ways, ProgramEnd,
    ::testing::Values(
        EndCase{"EscapeThenYes", [](PredictionTest& t) { t.press(Qt::Key_Escape); }, 1},
        EndCase{"TitleBarClose", [](PredictionTest&) { qt::widgetOf(Form1)->close(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallymere::window_test
