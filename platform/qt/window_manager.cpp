#include "platform/qt/window_manager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/contract/backend.h"
#include "platform/qt/widget_peer.h"

// The frame is asked for where both libxcb and Qt's X support are there.
#if defined(TALLYMERE_HAVE_XCB) && QT_CONFIG(xcb)
#define TALLYMERE_ASK_FOR_FRAME 1
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <cstring>
#include <memory>
#endif

namespace tallymere::qt {

namespace {

// The frame a window was centred for while its real frame was not yet known:
// once it is shown and framed, a different frame centres it again.
constexpr char kGuessedFrameProperty[] = "tallymereGuessedFrame";

QMargins knownFrame(const QWidget& window) {
    if (!window.isVisible()) return {};
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

#if TALLYMERE_ASK_FOR_FRAME

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 32-bit values of a window's property of type `type`.
std::vector<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type) {
    const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The frame extents the window manager gives a window not yet shown, asked
// for as the extended window manager hints offer: a client message to the
// root window, answered by setting _NET_FRAME_EXTENTS on the window. Only a
// window manager that lists the request among those it supports is asked,
// and the answer is awaited for a short while only.
std::optional<QMargins> requestedFrame(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = internAtom(connection, "_NET_FRAME_EXTENTS");
    const auto supported =
        cardinals(connection, root, internAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (request == XCB_ATOM_NONE ||
        std::find(supported.begin(), supported.end(), request) == supported.end())
        return std::nullopt;

    xcb_delete_property(connection, id, extents);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 500) {
        const auto values = cardinals(connection, id, extents, XCB_ATOM_CARDINAL);
        if (values.size() == 4)
            return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                            static_cast<int>(values[1]), static_cast<int>(values[3]));
        QThread::msleep(2);
    }
    return std::nullopt;
}

#else

std::optional<QMargins> requestedFrame(QWidget&) { return std::nullopt; }

#endif

void place(QWidget& window, const QMargins& frame) {
    QScreen* screen =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QSize client = window.size();
    const QSize whole = client.grownBy(frame);
    const QRect area = screen->geometry();
    const QPoint outer(centredStart(area.x(), area.width(), whole.width()),
                       centredStart(area.y(), area.height(), whole.height()));
    // The client's own corner, so that where the frame goes is not left to
    // how the window manager reads a frame-inclusive position.
    window.setGeometry(QRect(outer + QPoint(frame.left(), frame.top()), client));
}

class ModalWindowKeeper : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow()) return false;
        if (event->type() == QEvent::WindowStateChange && widget->isMinimized() &&
            QApplication::activeModalWidget() != nullptr)
            QTimer::singleShot(0, this, &ModalWindowKeeper::restoreModal);
        else if (event->type() == QEvent::Paint &&
                 widget->property(kGuessedFrameProperty).isValid())
            QTimer::singleShot(0, widget, [widget] { recentre(*widget); });
        return false;
    }

  private:
    // The window manager iconifies a modal dialog together with the window it
    // belongs to, which leaves nothing to click where there is no task bar:
    // both come back, the dialog on top.
    static void restoreModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != modal && window->isVisible() && window->isMinimized())
                window->showNormal();
        if (modal->isMinimized()) modal->showNormal();
        modal->raise();
        modal->activateWindow();
    }

    // Shown and framed now: centred again if the frame is not the one guessed.
    static void recentre(QWidget& window) {
        const QVariant guessed = window.property(kGuessedFrameProperty);
        const QMargins frame = knownFrame(window);
        if (!guessed.isValid() || frame.isNull()) return;
        window.setProperty(kGuessedFrameProperty, QVariant());
        if (frame != guessed.value<QMargins>()) place(window, frame);
    }
};

}  // namespace

QWidget* originWindow(const QWidget* dialog) {
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active != dialog)
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != dialog && window->isVisible() && !window->isMinimized()) return window;
    return nullptr;
}

void setTransientOwner(QWidget& dialog, QWidget* owner) {
    // Only a window manager reads the hint. Qt's offscreen platform, which has
    // none, would no longer make such a dialog the active window.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    dialog.winId();
    if (QWindow* handle = dialog.windowHandle())
        handle->setTransientParent(owner != nullptr ? owner->window()->windowHandle() : nullptr);
}

void centreOnScreen(QWidget& window, std::optional<QPoint> guess) {
    window.winId();
    QMargins frame = knownFrame(window);
    if (frame.isNull()) {
        if (const std::optional<QMargins> requested = requestedFrame(window)) {
            frame = *requested;
        } else if (guess) {
            window.move(*guess);
            return;
        } else {
            // A window of the program that is framed already is the next best guess.
            if (const QWidget* framed = originWindow(&window)) frame = knownFrame(*framed);
            window.setProperty(kGuessedFrameProperty, QVariant::fromValue(frame));
        }
    }
    place(window, frame);
}

void keepModalWindowsInView() { installApplicationFilter<ModalWindowKeeper>(); }

}  // namespace tallymere::qt
