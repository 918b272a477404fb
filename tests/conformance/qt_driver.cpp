// The cases on the Qt backend, on Qt's offscreen platform: keys and clicks are Qt Test's
// events to the widget that has the focus, as the window system would send them, and the
// steps run from Qt's event loop, a modal window's own loop included.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/contract/virtual_keys.h"
#include "platform/model/form.h"
#include "tests/conformance/driver.h"
#include "tests/support/fake_viewer_log.h"
#include "tests/support/qt_widget.h"

namespace tallymere::conformance {
namespace {

Qt::Key qtKey(int virtualKey, int shift) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return Qt::Key(Qt::Key_A + (virtualKey - 'A'));
    if (virtualKey >= '0' && virtualKey <= '9') return Qt::Key(Qt::Key_0 + (virtualKey - '0'));
    switch (virtualKey) {
        case vkTab: return (shift & scShift) ? Qt::Key_Backtab : Qt::Key_Tab;  // as Qt sends it
        case vkReturn: return Qt::Key_Return;
        case vkEscape: return Qt::Key_Escape;
        case vkSpace: return Qt::Key_Space;
        case vkF1: return Qt::Key_F1;
        case vkLeft: return Qt::Key_Left;
        case vkRight: return Qt::Key_Right;
        case vkUp: return Qt::Key_Up;
        case vkDown: return Qt::Key_Down;
        case vkInsert: return Qt::Key_Insert;
        case vkDelete: return Qt::Key_Delete;
        case vkBack: return Qt::Key_Backspace;
        default: return Qt::Key_unknown;
    }
}

Qt::KeyboardModifiers qtModifiers(int shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift & scShift) modifiers |= Qt::ShiftModifier;
    if (shift & scCtrl) modifiers |= Qt::ControlModifier;
    if (shift & scAlt) modifiers |= Qt::AltModifier;
    return modifiers;
}

// Where a key goes: the focused widget, else the active window.
QWidget* keyTarget() {
    if (QWidget* focused = QApplication::focusWidget()) return focused;
    return QApplication::activeWindow();
}

class QtDriver final : public Driver {
  public:
    void setUp() override {
        // A program that ended in an earlier case quit every event loop, and Qt keeps ending
        // each new one until the application's loop is run again: it runs once, to no event.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QApplication::exec();
        viewer_ = std::make_unique<FakeViewerLog>();
        QGuiApplication::clipboard()->clear();
    }
    void tearDown() override { viewer_.reset(); }
    std::string helpViewer() override { return TALLYMERE_FAKE_VIEWER; }

    // The loop runs by processEvents rather than a QEventLoop of its own, which the program's
    // end would quit along with every other loop.
    void run(const std::function<bool()>& step) override {
        bool more = true;
        std::function<void()> tick;
        tick = [&] {
            // The next call is asked for first: this one may open a modal window whose
            // loop is where the next runs.
            QTimer::singleShot(2, qApp, [&] {
                if (more) tick();
            });
            more = step();
        };
        tick();
        while (more) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // Input reaches the active window, and a modal window once it is the active one; with every
    // window gone, nothing more will arrive.
    bool settled() override {
        bool anyShown = false;
        for (const QWidget* widget : QApplication::topLevelWidgets()) anyShown |= widget->isVisible();
        if (!anyShown) return true;
        QWidget* active = QApplication::activeWindow();
        QWidget* modal = QApplication::activeModalWidget();
        return active != nullptr && (modal == nullptr || modal == active);
    }

    void pressKey(int virtualKey, int shift) override {
        if (QWidget* target = keyTarget())
            QTest::keyClick(target, qtKey(virtualKey, shift), qtModifiers(shift));
    }
    void type(std::string_view text) override {
        if (QWidget* target = keyTarget())
            QTest::keyClicks(target, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    }
    void click(TControl& control) override {
        QTest::mouseClick(qt::widgetOf(control), Qt::LeftButton);
    }
    void closeByTitleBar(TForm& form) override { qt::widgetOf(form)->close(); }

    std::string clipboard() override {
        return QGuiApplication::clipboard()->text().toStdString();
    }
    std::vector<std::string> helpRequests() override { return viewer_->requests(); }

  private:
    std::unique_ptr<FakeViewerLog> viewer_;
};

}  // namespace

Driver& driver() {
    static QtDriver qtDriver;
    return qtDriver;
}

}  // namespace tallymere::conformance
