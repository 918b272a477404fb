// What the tests of the running main window share: a fixture that makes the
// application and its windows afresh for each test, records beeps, help
// requests and error reports, and a watcher that answers modal windows while
// a handler waits for them.
//
// A test target that includes this defines TALLYMERE_FAKE_VIEWER, the help
// viewer stand-in that logs each request.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main_window/form1.h"
#include "platform/model/application.h"
#include "platform/model/beep.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "tests/support/fake_viewer_log.h"
#include "tests/support/qt_widget.h"

namespace tallymere::window_test {

using tallymere::waitUntil;

// The control of `form` that holds the focus within its window, also while
// another window, a dialog, is the active one. Null when none does.
inline TControl* focusedControl(const TForm& form) {
    TControl* control = qt::controlOf(form, qt::widgetOf(form)->focusWidget());
    return control == &form ? nullptr : control;
}

inline std::string focusedName(const TForm& form) {
    const TControl* control = focusedControl(form);
    return control != nullptr ? control->Name() : std::string("(none)");
}

// A key pressed where a real one would go: to the window's focused widget.
inline void pressIn(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    QTest::keyClick(target, key, modifiers);
}

// What a message dialog shows.
struct MessageSeen {
    std::string caption;
    std::string text;                  // as passed, CR LF included
    std::vector<std::string> buttons;  // object names, left to right
};

inline MessageSeen readMessage(QWidget& dialog) {
    MessageSeen seen;
    seen.caption = dialog.windowTitle().toStdString();
    // The text as the dialog's form holds it, exactly as passed.
    if (TForm* form = activeForm(); form != nullptr && qt::widgetOf(*form) == &dialog) {
        if (auto* label = dynamic_cast<TLabel*>(form->FindComponent("MessageText")))
            seen.text = label->Caption();
    }
    auto found = dialog.findChildren<QPushButton*>();
    std::vector<QPushButton*> buttons(found.begin(), found.end());
    std::sort(buttons.begin(), buttons.end(),
              [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    for (const QPushButton* b : buttons) seen.buttons.push_back(b->objectName().toStdString());
    return seen;
}

inline QPushButton* dialogButton(QWidget& dialog, const char* objectName) {
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(objectName));
    if (button == nullptr) ADD_FAILURE() << "no " << objectName;
    return button;
}

// Hands each modal window, once per showing, to an action while the watcher
// lives. The action sees the window open and the rest of the program as it
// stands then; it usually answers the window. A window the action leaves open
// is closed by its title bar after a while, and that counts as a failure
// unless the test said it expects the window to stay.
class ModalWatcher {
  public:
    using Action = std::function<void(QWidget& modal)>;

    explicit ModalWatcher(Action act) : act_(std::move(act)) {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start();
    }

    int seen() const { return seen_; }
    // Windows left open by the action are then closed without a failure.
    void expectLeftOpen() { leftOpenExpected_ = true; }

  private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            handled_ = nullptr;
            return;
        }
        // Input reaches a window once it is the active one.
        if (modal != handled_ && !modal->isActiveWindow()) return;
        if (modal == handled_) {
            if (!deadline_.hasExpired()) return;
            if (!leftOpenExpected_) ADD_FAILURE() << "a modal window stayed open";
            modal->close();
            return;
        }
        handled_ = modal;
        // A window shown again (the prediction dialog is only hidden) is a
        // new showing, even when no poll came between its hiding and showing.
        if (QWindow* window = modal->windowHandle()) {
            QObject::disconnect(hidden_);
            hidden_ =
                QObject::connect(window, &QWindow::visibleChanged, &poll_, [this](bool visible) {
                    if (!visible) handled_ = nullptr;
                });
        }
        ++seen_;
        act_(*modal);
        deadline_ = QDeadlineTimer(leftOpenExpected_ ? 300 : 5000);
    }

    Action act_;
    QTimer poll_;
    QPointer<QWidget> handled_;
    QMetaObject::Connection hidden_;
    QDeadlineTimer deadline_;
    int seen_ = 0;
    bool leftOpenExpected_ = false;
};

// Closes, as a failure, a modal window that nobody answers for a long while,
// so that a test that brings up a dialog it did not expect fails instead of
// waiting for ever.
class StuckModalGuard {
  public:
    StuckModalGuard() {
        poll_.setInterval(100);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible()) {
                open_ = nullptr;
            } else if (modal != open_) {
                open_ = modal;
                since_ = QDeadlineTimer(15000);
            } else if (since_.hasExpired()) {
                ADD_FAILURE() << "a modal window nobody answered: "
                              << modal->windowTitle().toStdString();
                modal->close();
            }
        });
        poll_.start();
    }

  private:
    QTimer poll_;
    QPointer<QWidget> open_;
    QDeadlineTimer since_;
};

// The application with the main window, shown and active, as at start-up.
// Help goes to the fake viewer, beeps and error reports are recorded.
class WindowSession : public ::testing::Test {
  public:
    // Keys into the control of the main window that has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        pressIn(*qt::widgetOf(form_), key, modifiers);
    }

  protected:
    void SetUp() override {
        ASSERT_TRUE(viewer_.valid());
        previousBeep_ = setBeepPlayer([this](unsigned type) { beeps_.push_back(type); });
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->setTitle("Tallymere");
        application_->setHelpViewerProgram(TALLYMERE_FAKE_VIEWER);
        application_->setOnException([this](std::string_view m) { reports_.emplace_back(m); });
        createForms(*application_);
        form_ = Form1;
        form_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
    }

    void TearDown() override {
        application_.reset();
        Form1 = nullptr;
        setBeepPlayer(previousBeep_);
        EXPECT_TRUE(reports_.empty()) << "an error reached the default report: " << reports_[0];
    }

    // Creates the application's forms; the first is the main window.
    virtual void createForms(TApplication& application) { application.CreateForm(Form1); }

    static bool aqua(const TEdit* edit) { return edit->Color() == clAqua; }

    // The edit boxes of the main window that are highlighted, by name.
    std::vector<std::string> highlighted() const {
        std::vector<std::string> names;
        for (TComponent* c : form_->Components())
            if (auto* edit = dynamic_cast<TEdit*>(c); edit != nullptr && aqua(edit))
                names.push_back(edit->Name());
        return names;
    }

    int argc_ = 1;
    char arg0_[10] = "tallymere";
    char* argv_[2] = {arg0_, nullptr};
    StuckModalGuard guard_;
    FakeViewerLog viewer_;
    BeepPlayer previousBeep_;
    std::unique_ptr<TApplication> application_;
    TForm1* form_ = nullptr;
    std::vector<unsigned> beeps_;
    std::vector<std::string> reports_;
};

}  // namespace tallymere::window_test
