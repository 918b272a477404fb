// Drives the running main window with a few thousand random key presses, mouse
// clicks and pasted texts, answering every modal window that opens, and checks
// after each step what must hold whatever the user does: at most one edit box
// is highlighted, and it is the focused one; the status panel shows at most 18
// characters of which only the first seven are other than blanks; no error
// reaches the error report; the window is still there.
//
// Input goes in through the windows, as the window system delivers it: keys
// to the window that has the focus, clicks at a point of a window, so that
// modality, drop-down lists and focus rules apply as they do for a user.
//
// The run is reproducible from its seed, which it prints. The environment
// gives another seed, a longer run, and a trace of every step as it is taken:
//   TALLYMERE_RANDOM_SEED=12345 TALLYMERE_RANDOM_STEPS=20000 TALLYMERE_RANDOM_TRACE=1
//   build/tests/main_window/random_input_test --gtest_filter='*RandomSteps*'
// (the three set before the second line's command; a failure prints the last
// steps anyway).
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/post.h"
#include "app/startup.h"
#include "main_window/form1.h"
#include "platform/model/application.h"
#include "platform/model/beep.h"
#include "tests/support/fake_viewer_log.h"
#include "tests/support/qt_widget.h"

namespace tallymere {
namespace {

constexpr std::uint64_t defaultSeed = 20261220;
constexpr int defaultSteps = 3000;
constexpr int megabyte = 1 << 20;

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoull(text, nullptr, 10);
}

// A key as the keyboard gives it: the key, the modifiers held and, for a key
// that types, the character.
struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// The keys the run presses in the main window. Letters and digits come apart,
// from typedCharacters.
const std::vector<KeyStroke>& mainWindowKeys() {
    static const std::vector<KeyStroke> keys{
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
        {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_Escape, Qt::NoModifier, "Escape"},
        {Qt::Key_Escape, Qt::ShiftModifier, "Shift+Escape"},
        {Qt::Key_Escape, Qt::ControlModifier, "Ctrl+Escape"},
        {Qt::Key_Escape, Qt::AltModifier, "Alt+Escape"},
        {Qt::Key_C, Qt::AltModifier, "Alt+C"},
        {Qt::Key_C, Qt::NoModifier, "C"},
        {Qt::Key_C, Qt::ShiftModifier, "Shift+C"},
        {Qt::Key_F1, Qt::NoModifier, "F1"},
        {Qt::Key_P, Qt::ShiftModifier | Qt::AltModifier, "Shift+Alt+P"},
        {Qt::Key_P, Qt::AltModifier, "Alt+P"},
        {Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, "Ctrl+Shift+Alt+P"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Down, Qt::AltModifier, "Alt+Down"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
        {Qt::Key_End, Qt::NoModifier, "End"},
        {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
        {Qt::Key_Delete, Qt::NoModifier, "Delete"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    };
    return keys;
}

// What a user types at the keyboard, one character at a time.
constexpr std::string_view typedCharacters = "0123456789000111222333 -+$x.,eEabcdwlpyXYZ";

// The characters pasted texts are made of: digits, blanks, signs, "$", "x",
// line breaks and tabs, 8-bit characters, and others from far outside ASCII.
QString pastedCharacter(std::mt19937_64& random) {
    static const char16_t wide[] = {u'\u00A0', u'\u00B2', u'\u00BD', u'\u00E9', u'\u00FF',
                                    u'\u00DF', u'\u0410', u'\u0661', u'\u2212', u'\u2009',
                                    u'\u200B', u'\u202E', u'\u3000', u'\u4E00', u'\uFF11',
                                    u'\uFEFF', u'\uFFFD', u'\u0300'};
    const int kind = static_cast<int>(random() % 100);
    if (kind < 45) return QString(QChar(u'0' + static_cast<char16_t>(random() % 10)));
    if (kind < 60) {
        static constexpr std::string_view ascii = " -+$x.,eE\t\r\n";
        return QString(QChar(ascii[random() % ascii.size()]));
    }
    if (kind < 70) return QString(QChar(static_cast<char16_t>(0x20 + random() % 0x5F)));
    if (kind < 82) return QString(QChar(static_cast<char16_t>(0x80 + random() % 0x80)));
    if (kind < 97) return QString(QChar(wide[random() % std::size(wide)]));
    return QString::fromUcs4(U"\U0001F600\U0001D7D9" + random() % 2, 1);
}

QString pastedText(std::mt19937_64& random, int length) {
    QString text;
    text.reserve(length);
    // Long texts are mostly one long run of digits, the rest a random mixture.
    const bool digits = length > 1000 && random() % 2 == 0;
    while (text.size() < length) {
        if (digits)
            text.append(QChar(u'0' + static_cast<char16_t>(random() % 10)));
        else
            text.append(pastedCharacter(random));
    }
    text.truncate(length);
    return text;
}

// The window the window system gives keys to now: the one with the focus, or
// the main window when no window of the program has it.
QWindow* keyWindow(QWidget& fallback) {
    if (QWindow* window = QGuiApplication::focusWindow(); window != nullptr && window->isVisible())
        return window;
    return fallback.windowHandle();
}

// Presses and releases the key with its modifiers held. Unlike QTest's own
// click this sends no separate presses of the modifier keys, and it stops
// when the window goes away on the press (a context menu closed by the key).
void pressKey(QWindow* window, const KeyStroke& stroke) {
    QPointer<QWindow> target(window);
    QString text;
    if (!(stroke.modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        if (const char ascii = QTest::keyToAscii(stroke.key); ascii != 0)
            text = QString(QChar::fromLatin1(ascii));
        if (stroke.modifiers & Qt::ShiftModifier) text = text.toUpper();
    }
    QTest::simulateEvent(target, true, stroke.key, stroke.modifiers, text, false);
    if (target.isNull()) return;
    QTest::simulateEvent(target, false, stroke.key, stroke.modifiers, text, false);
}

QPoint randomPoint(std::mt19937_64& random, const QSize& size) {
    return {static_cast<int>(random() % std::max(1, size.width())),
            static_cast<int>(random() % std::max(1, size.height()))};
}

class RandomInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(viewer_.valid());
        previousBeep_ = setBeepPlayer([this](unsigned) { ++beeps_; });
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->setHelpViewerProgram(TALLYMERE_FAKE_VIEWER);
        application_->setOnException([this](std::string_view m) { reports_.emplace_back(m); });
        startUp(*application_);
        ASSERT_NE(Form1, nullptr);
        ASSERT_NE(Postf, nullptr);
        form_ = Form1;
        for (TComponent* c : form_->Components())
            if (auto* edit = dynamic_cast<TEdit*>(c)) edits_.push_back(edit);
        for (TComponent* c : form_->Components())
            if (auto* control = dynamic_cast<TControl*>(c)) controls_.push_back(control);
        ASSERT_EQ(edits_.size(), 16u);
        form_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
    }

    void TearDown() override {
        application_.reset();
        Form1 = nullptr;
        Postf = nullptr;
        setBeepPlayer(previousBeep_);
    }

    QWidget& window() const { return *qt::widgetOf(form_); }

    // What must hold after every step; empty when it does, else what broke.
    std::string brokenInvariant() const {
        if (Form1 != form_) return "the main window is gone";
        if (!form_->Showing()) return "the main window is no longer shown";
        if (application_->Terminated()) return "the application was told to end";
        if (!reports_.empty()) return "an error reached the error report: " + reports_.front();

        std::vector<const TEdit*> aqua;
        for (const TEdit* edit : edits_)
            if (edit->Color() == clAqua) aqua.push_back(edit);
        std::string aquaNames;
        for (const TEdit* edit : aqua) aquaNames += " " + edit->Name();
        if (aqua.size() > 1) return "several edit boxes are aqua:" + aquaNames;

        // The control that has the focus within the main window, also while a
        // dialog is the active window.
        const TControl* focused = qt::controlOf(*form_, window().focusWidget());
        if (focused == form_) focused = nullptr;
        if (const auto* edit = dynamic_cast<const TEdit*>(focused)) {
            if (aqua.empty() || aqua.front() != edit)
                return "the focused box " + edit->Name() + " is not aqua (aqua:" + aquaNames + ")";
        } else if (focused != nullptr && !aqua.empty()) {
            return focused->Name() + " has the focus but" + aquaNames + " is aqua";
        }

        const std::string& caption = form_->Panel1->Caption();
        if (caption.size() > 18) return "Panel1 shows more than 18 characters: \"" + caption + "\"";
        if (caption.size() > 7 && caption.find_first_not_of(' ', 7) != std::string::npos)
            return "Panel1 shows more than seven visible characters: \"" + caption + "\"";
        return {};
    }

    // One step in the main window, logged for the failure report.
    void mainWindowStep() {
        const int kind = static_cast<int>(random_() % 100);
        if (kind < 6) {
            useCalculator();
            return;
        }
        if (kind < 12) {
            typeNumber();
            return;
        }
        if (kind < 35) {
            const char typed = typedCharacters[random_() % typedCharacters.size()];
            log(std::string("type '") + typed + "'");
            QTest::keyClick(keyWindow(window()), typed);
            return;
        }
        if (kind < 60) {
            const auto& keys = mainWindowKeys();
            const KeyStroke& stroke = keys[random_() % keys.size()];
            log(std::string("press ") + stroke.name);
            pressKey(keyWindow(window()), stroke);
            return;
        }
        if (kind < 85)
            click();
        else
            paste();
    }

    // What a user does most: replace a box's text by a number. Most are
    // small counts, so that the commands give answers and warnings too; some
    // are as large as a box can take.
    void typeNumber() {
        static constexpr std::uint64_t ranges[] = {10, 10, 1000, 1000, 2147483648u};
        std::string number = std::to_string(random_() % ranges[random_() % std::size(ranges)]);
        if (random_() % 10 == 0) number.insert(0, "-");
        log("select all and type " + number);
        pressKey(keyWindow(window()), {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"});
        for (const char digit : number) QTest::keyClick(keyWindow(window()), digit);
    }

    // A calculator used from start to end: a click into its first box, a
    // number in each box and a thirds choice, Tab from one to the next, and
    // Space on its button. Without this the commands would hardly ever give
    // an answer or a warning.
    void useCalculator() {
        const std::vector<TEdit*> firstBoxes{form_->WinsEdit, form_->BAABEdit,  form_->PAEdit,
                                             form_->SPABEdit, form_->ERAFIEdit, form_->SOFIEdit,
                                             form_->BBFIEdit, form_->HFIEdit};
        TEdit* first = firstBoxes[random_() % firstBoxes.size()];
        log("use the calculator of " + first->Name());
        const QWidget* widget = qt::widgetOf(first);
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(&window(), widget->rect().center()));
        for (int control = 0; control < 4; ++control) {
            TControl* focused = qt::controlOf(*form_, QApplication::focusWidget());
            if (dynamic_cast<TEdit*>(focused) != nullptr) {
                typeNumber();
            } else if (dynamic_cast<TComboBox*>(focused) != nullptr) {
                for (auto downs = random_() % 3; downs > 0; --downs)
                    pressKey(keyWindow(window()), {Qt::Key_Down, Qt::NoModifier, "Down"});
            } else if (dynamic_cast<TBitBtn*>(focused) != nullptr) {
                pressKey(keyWindow(window()), {Qt::Key_Space, Qt::NoModifier, "Space"});
                return;
            } else {
                return;
            }
            pressKey(keyWindow(window()), {Qt::Key_Tab, Qt::NoModifier, "Tab"});
        }
    }

    // A click at a point of a random control, or anywhere in the window.
    void click() {
        QWindow* target = window().windowHandle();
        const Qt::MouseButton button = random_() % 8 == 0 ? Qt::RightButton : Qt::LeftButton;
        const char* buttonName = button == Qt::LeftButton ? "" : "right-";
        QPoint at;
        std::string where;
        if (random_() % 4 != 0) {
            const TControl* control = controls_[random_() % controls_.size()];
            const QWidget* widget = qt::widgetOf(control);
            at = widget->mapTo(&window(), randomPoint(random_, widget->size()));
            where = control->Name();
        } else {
            at = randomPoint(random_, window().size());
            where = "the window";
        }
        std::ostringstream out;
        out << buttonName << "click " << where << " at " << at.x() << "," << at.y();
        log(out.str());
        QTest::mouseClick(target, button, {}, at);
    }

    // Pastes a text into whatever has the focus, as Ctrl+V does: mostly short
    // texts, now and then one of up to 16 kB.
    void paste() {
        const bool long_ = random_() % 100 < 8;
        pasteText(long_ ? 1000 + static_cast<int>(random_() % 15000)
                        : static_cast<int>(random_() % 40));
    }

    // A text of a quarter to a whole megabyte pasted into a random edit box,
    // one random step, and then the press of a "Calculate" button that clears
    // the box again, as a user would after such a mistake.
    void megabytePaste(bool whole) {
        TEdit* box = edits_[random_() % edits_.size()];
        const QWidget* widget = qt::widgetOf(box);
        log("click " + box->Name());
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(&window(), widget->rect().center()));
        pasteText(whole ? megabyte
                        : megabyte / 4 + static_cast<int>(random_() % (megabyte * 3 / 4)));
        prefix_ = "  then: ";
        mainWindowStep();
        // Every command but the hits ratio's clears all calculators but its own.
        const bool winsOrLosses = box == form_->WinsEdit || box == form_->LossesEdit;
        TBitBtn* clearing = winsOrLosses ? form_->BABtn : form_->WLBtn;
        log("  then: click " + clearing->Name());
        QTest::mouseClick(
            window().windowHandle(), Qt::LeftButton, {},
            qt::widgetOf(clearing)->mapTo(&window(), qt::widgetOf(clearing)->rect().center()));
    }

    void pasteText(int length) {
        QGuiApplication::clipboard()->setText(pastedText(random_, length));
        const bool shiftInsert = random_() % 5 == 0;
        const KeyStroke stroke = shiftInsert
                                     ? KeyStroke{Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"}
                                     : KeyStroke{Qt::Key_V, Qt::ControlModifier, "Ctrl+V"};
        log("paste " + std::to_string(length) + " characters by " + stroke.name);
        if (length >= 1000) ++longPastes_;
        pressKey(keyWindow(window()), stroke);
    }

    // Answers the modal windows that open while a step runs. It looks often,
    // and hands each answer to the event loop rather than giving it itself,
    // so that a window the answer opens in turn is looked after as well.
    void watchModalWindows() {
        poll_.setInterval(1);
        QObject::connect(&poll_, &QTimer::timeout, [this] { lookAtModalWindow(); });
        poll_.start();
    }

    void lookAtModalWindow() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || answerPending_) return;
        if (modal != current_) {
            current_ = modal;
            inputs_ = 0;
            ++dialogsSeen_[modal->windowTitle().toStdString()];
        }
        if (std::string broken = brokenInvariant(); !broken.empty() && failure_.empty())
            failure_ = broken + " (while " + describe(*modal) + " was open)";
        answerPending_ = true;
        QTimer::singleShot(0, modal, [this, dialog = QPointer<QWidget>(modal)] {
            answerPending_ = false;
            if (dialog.isNull() || dialog != QApplication::activeModalWidget()) return;
            answer(*dialog);
        });
    }

    static std::string describe(const QWidget& modal) {
        return "\"" + modal.windowTitle().toStdString() + "\"";
    }

    bool isConfirmation(const QWidget& modal) const {
        return modal.objectName() == QStringLiteral("MessageDialog") &&
               modal.findChild<QPushButton*>(QStringLiteral("YesButton")) != nullptr;
    }

    // One random input into the modal window. The close confirmation is never
    // answered Yes, so the main window lives through the run; any window that
    // is still open after a dozen inputs is closed by its title bar.
    void answer(QWidget& modal) {
        ++inputs_;
        prefix_ = "  in " + describe(modal) + ": ";
        if (inputs_ > 12) {
            log("title-bar close");
            modal.close();
            return;
        }
        if (isConfirmation(modal)) {
            answerConfirmation(modal);
            return;
        }
        QWindow* target = modal.windowHandle();
        const int kind = static_cast<int>(random_() % 100);
        if (kind < 45) {
            static const std::vector<KeyStroke> keys{
                {Qt::Key_Return, Qt::NoModifier, "Enter"},
                {Qt::Key_Escape, Qt::NoModifier, "Escape"},
                {Qt::Key_Space, Qt::NoModifier, "Space"},
                {Qt::Key_Tab, Qt::NoModifier, "Tab"},
                {Qt::Key_F1, Qt::NoModifier, "F1"},
                {Qt::Key_H, Qt::NoModifier, "H"},
                {Qt::Key_H, Qt::AltModifier, "Alt+H"},
                {Qt::Key_Y, Qt::NoModifier, "Y"},
                {Qt::Key_N, Qt::NoModifier, "N"},
                {Qt::Key_C, Qt::AltModifier, "Alt+C"},
                {Qt::Key_P, Qt::ShiftModifier | Qt::AltModifier, "Shift+Alt+P"},
                {Qt::Key_5, Qt::NoModifier, "5"},
            };
            const KeyStroke& stroke = keys[random_() % keys.size()];
            log(std::string("press ") + stroke.name);
            pressKey(keyWindow(modal), stroke);
        } else if (kind < 75) {
            const auto buttons = modal.findChildren<QPushButton*>();
            if (!buttons.isEmpty()) {
                QPushButton* button = buttons[static_cast<int>(random_() % buttons.size())];
                log("click " + button->objectName().toStdString());
                QTest::mouseClick(target, Qt::LeftButton, {},
                                  button->mapTo(&modal, button->rect().center()));
            } else {
                log("click nothing");
            }
        } else if (kind < 90) {
            const QPoint at = randomPoint(random_, modal.size());
            log("click at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
        } else if (kind < 95 && Postf != nullptr && &modal == qt::widgetOf(Postf)) {
            // Dragging the dialog elsewhere, which the next showing remembers.
            const QPoint to = randomPoint(random_, {600, 500});
            log("move to " + std::to_string(to.x()) + "," + std::to_string(to.y()));
            modal.move(to);
        } else {
            log("title-bar close");
            modal.close();
        }
    }

    void answerConfirmation(QWidget& modal) {
        const int kind = static_cast<int>(random_() % 100);
        if (kind < 30) {
            // Keys that answer nothing here.
            static const std::vector<KeyStroke> idle{
                {Qt::Key_F1, Qt::NoModifier, "F1"},
                {Qt::Key_5, Qt::NoModifier, "5"},
                {Qt::Key_H, Qt::NoModifier, "H"},
                {Qt::Key_C, Qt::AltModifier, "Alt+C"},
                {Qt::Key_P, Qt::ShiftModifier | Qt::AltModifier, "Shift+Alt+P"},
            };
            const KeyStroke& stroke = idle[random_() % idle.size()];
            log(std::string("press ") + stroke.name);
            pressKey(keyWindow(modal), stroke);
            return;
        }
        if (kind < 55) {
            log("press Escape");
            pressKey(keyWindow(modal), {Qt::Key_Escape, Qt::NoModifier, "Escape"});
        } else if (kind < 70) {
            log("press N");
            pressKey(keyWindow(modal), {Qt::Key_N, Qt::NoModifier, "N"});
        } else if (kind < 80) {
            log("press Alt+N");
            pressKey(keyWindow(modal), {Qt::Key_N, Qt::AltModifier, "Alt+N"});
        } else if (kind < 95) {
            auto* no = modal.findChild<QPushButton*>(QStringLiteral("NoButton"));
            log("click NoButton");
            if (no != nullptr)
                QTest::mouseClick(modal.windowHandle(), Qt::LeftButton, {},
                                  no->mapTo(&modal, no->rect().center()));
        } else {
            log("title-bar close");
            modal.close();
        }
    }

    // Keeps the last steps, printed when the run fails.
    void log(const std::string& text) {
        if (trace_) {
            std::cerr << "(" << clock_.restart() << " ms)\n" << prefix_ << text << std::endl;
        }
        recent_.push_back(prefix_ + text);
        prefix_.clear();
        while (recent_.size() > 40) recent_.pop_front();
    }

    std::string recentSteps() const {
        std::string out;
        for (const std::string& line : recent_) out += line + "\n";
        return out;
    }

    int argc_ = 1;
    char arg0_[10] = "tallymere";
    char* argv_[2] = {arg0_, nullptr};
    FakeViewerLog viewer_;
    BeepPlayer previousBeep_;
    std::unique_ptr<TApplication> application_;
    TForm1* form_ = nullptr;
    std::vector<TEdit*> edits_;
    std::vector<TControl*> controls_;
    std::vector<std::string> reports_;
    std::mt19937_64 random_;
    QTimer poll_;
    QPointer<QWidget> current_;
    bool answerPending_ = false;
    int inputs_ = 0;
    std::map<std::string, int> dialogsSeen_;  // by title
    int beeps_ = 0;
    int longPastes_ = 0;
    std::string failure_;
    std::deque<std::string> recent_;
    std::string prefix_;
    QElapsedTimer clock_;
    bool trace_ = std::getenv("TALLYMERE_RANDOM_TRACE") != nullptr;
};

// The driving itself reaches the window: typed keys land in the focused box,
// a paste inserts the clipboard's text, a click moves the focus. Without this
// the random run could pass while its input went nowhere.
TEST_F(RandomInputTest, InputReachesTheWindowAsAUsersWould) {
    QTest::keyClick(keyWindow(window()), '4');
    QTest::keyClick(keyWindow(window()), '2');
    EXPECT_EQ(form_->WinsEdit->Text(), "42");

    QGuiApplication::clipboard()->setText(QString::fromUtf8("7\u00e9$"));
    pressKey(keyWindow(window()), {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"});
    EXPECT_EQ(form_->WinsEdit->Text(), "427\u00e9$");

    const QWidget* losses = qt::widgetOf(form_->LossesEdit);
    QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {},
                      losses->mapTo(&window(), losses->rect().center()));
    EXPECT_TRUE(form_->LossesEdit->Focused());

    pasteText(megabyte);
    EXPECT_GE(form_->LossesEdit->Text().size(), static_cast<std::size_t>(megabyte));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(RandomInputTest, ThousandsOfRandomStepsKeepTheWindowSound) {
    const std::uint64_t seed = environmentNumber("TALLYMERE_RANDOM_SEED", defaultSeed);
    const int steps = static_cast<int>(environmentNumber("TALLYMERE_RANDOM_STEPS", defaultSteps));
    std::cout << "random input: seed " << seed << ", " << steps << " steps"
              << " (rerun with TALLYMERE_RANDOM_SEED=" << seed << ")" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    random_.seed(seed);
    clock_.start();
    watchModalWindows();

    ASSERT_EQ(brokenInvariant(), "") << "before the first step";
    std::string lastCaption = form_->Panel1->Caption();
    int captionsShown = 0;
    for (int step = 1; step <= steps; ++step) {
        prefix_ = "step " + std::to_string(step) + ": ";
        if (step % 1000 == 500)
            megabytePaste(step == 500);
        else
            mainWindowStep();
        // Whatever the step left waiting is handled before looking.
        QCoreApplication::processEvents();
        if (failure_.empty()) failure_ = brokenInvariant();
        if (form_->Panel1->Caption() != lastCaption) {
            lastCaption = form_->Panel1->Caption();
            ++captionsShown;
        }
        ASSERT_EQ(failure_, "") << "after step " << step << " of seed " << seed
                                << "; the last steps:\n"
                                << recentSteps();
    }
    poll_.stop();
    std::cout << "random input: " << captionsShown << " new answers shown, " << beeps_ << " beeps, "
              << longPastes_ << " long pastes; modal windows answered:";
    for (const auto& [title, count] : dialogsSeen_) std::cout << " \"" << title << "\" " << count;
    std::cout << std::endl;
}

}  // namespace
}  // namespace tallymere
