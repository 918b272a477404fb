#include "platform/message_dialog.h"
#include "platform/qt_bridge.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMargins>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <exception>

namespace tallymere {
namespace {

struct ButtonSpec {
    unsigned flag;
    const char* caption;
    const char* objectName;
    ModalResult result;  // mrNone: the button asks for help and closes nothing
    int accelerator;     // Qt key of the caption's underlined letter, 0 for none
};

// The buttons in the order they stand in the row.
constexpr std::array<ButtonSpec, 4> buttonSpecs{{
    {DialogButton::Yes, "&Yes", "YesButton", mrYes, Qt::Key_Y},
    {DialogButton::No, "&No", "NoButton", mrNo, Qt::Key_N},
    {DialogButton::OK, "OK", "OKButton", mrOK, 0},
    {DialogButton::Help, "&Help", "HelpButton", mrNone, Qt::Key_H},
}};

constexpr int outerMargin = 16;
constexpr int iconTextGap = 14;
constexpr int textButtonGap = 16;
constexpr int buttonGap = 6;
constexpr QSize buttonSize{75, 25};

QString kindCaption(DialogKind kind) {
    switch (kind) {
        case DialogKind::Warning:
            return QStringLiteral("Warning");
        case DialogKind::Error:
            return QStringLiteral("Error");
        case DialogKind::Confirmation:
            return QStringLiteral("Confirm");
    }
    return {};
}

QStyle::StandardPixmap kindIcon(DialogKind kind) {
    switch (kind) {
        case DialogKind::Warning:
            return QStyle::SP_MessageBoxWarning;
        case DialogKind::Error:
            return QStyle::SP_MessageBoxCritical;
        case DialogKind::Confirmation:
            return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label draws a carriage return as a blank, so every line break (CR LF, or
// a lone CR or LF) becomes the line feed it understands. Nothing else changes:
// leading and inner blanks stay where they are.
QString displayText(std::string_view text) {
    QString shown = fromUtf8(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// A window title treats "[*]" as a placeholder for the modified mark; doubled,
// it shows as typed.
QString literalTitle(std::string_view caption) {
    QString title = fromUtf8(caption);
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return title;
}

// The dialog itself: an icon beside a plain-text label over one centred row
// of push buttons. Its keys are handled here rather than left to QDialog, so
// that Enter, Escape, the accelerators and F1 do exactly what the row asks.
class MessageDialog final : public QDialog {
  public:
    MessageDialog(std::string_view text, DialogKind kind, unsigned buttons, int helpContext,
                  const HelpHandler& onHelp, std::string_view caption, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint),
          helpContext_(helpContext),
          onHelp_(onHelp) {
        setObjectName(QStringLiteral("MessageDialog"));
        // The label shows line feeds only; the text as passed stays readable.
        setProperty("messageText", fromUtf8(text));
        setWindowTitle(caption.empty() ? kindCaption(kind) : literalTitle(caption));
        setWindowModality(Qt::ApplicationModal);
        setWindowIcon(blankWindowIcon());

        // A dialog without a closing button could only be left by its title bar.
        if ((buttons & (DialogButton::Yes | DialogButton::No | DialogButton::OK)) == 0) {
            buttons |= DialogButton::OK;
        }
        defaultButton_ = (buttons & DialogButton::OK) ? DialogButton::OK : DialogButton::Yes;
        cancelButton_ = (buttons & DialogButton::No) ? DialogButton::No : DialogButton::OK;

        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("MessageIcon"));
        // The style may hold the icon smaller than the size it asks for; the
        // label takes the size of the picture it really got.
        const int iconExtent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        // The style looks its icons up in the icon theme each time; a kind's
        // picture is taken from it once and kept in Qt's pixmap cache.
        const QString key = QStringLiteral("tallymere/message-icon/%1/%2")
                                .arg(static_cast<int>(kind))
                                .arg(iconExtent);
        QPixmap icon;
        if (!QPixmapCache::find(key, &icon)) {
            icon =
                style()->standardIcon(kindIcon(kind), nullptr, this).pixmap(iconExtent, iconExtent);
            QPixmapCache::insert(key, icon);
        }
        iconLabel->setPixmap(icon);
        iconLabel->setFixedSize(icon.deviceIndependentSize().toSize());

        auto* textLabel = new QLabel(this);
        textLabel->setObjectName(QStringLiteral("MessageText"));
        textLabel->setTextFormat(Qt::PlainText);
        textLabel->setWordWrap(false);
        textLabel->setText(displayText(text));
        textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        textLabel->setMinimumHeight(iconLabel->height());

        auto* message = new QHBoxLayout;
        message->setSpacing(iconTextGap);
        message->addWidget(iconLabel, 0, Qt::AlignTop);
        message->addWidget(textLabel, 1);

        auto* row = new QHBoxLayout;
        row->setSpacing(buttonGap);
        row->addStretch(1);
        for (std::size_t i = 0; i < buttonSpecs.size(); ++i) {
            const ButtonSpec& entry = buttonSpecs[i];
            if ((buttons & entry.flag) == 0) continue;
            auto* button = new QPushButton(QString::fromLatin1(entry.caption), this);
            button->setObjectName(QString::fromLatin1(entry.objectName));
            // The accelerators are handled in keyPressEvent, with or without Alt,
            // and press at once; Qt's own mnemonic would need Alt and animate.
            button->setShortcut(QKeySequence());
            button->setMinimumSize(buttonSize);
            connect(button, &QPushButton::clicked, this,
                    [this, flag = entry.flag] { press(flag); });
            row->addWidget(button);
            buttons_[i] = button;
        }
        row->addStretch(1);

        auto* whole = new QVBoxLayout(this);
        whole->setContentsMargins(outerMargin, outerMargin, outerMargin, outerMargin);
        whole->setSpacing(textButtonGap);
        whole->setSizeConstraint(QLayout::SetFixedSize);
        whole->addLayout(message);
        whole->addLayout(row);

        QPushButton* initial = button(defaultButton_);
        initial->setDefault(true);
        initial->setFocus(Qt::OtherFocusReason);
    }

    // Closing by the title bar (and anything else that rejects) gives mrCancel.
    void reject() override { done(mrCancel); }

    // The first exception thrown by a help request, kept so that it can be
    // rethrown once the dialog has closed instead of passing through Qt.
    std::exception_ptr helpFailure() const { return helpFailure_; }

    // Centres the whole window, frame included. Before the dialog is first
    // shown the window manager may not have framed it yet; the parent's frame
    // is then the best guess, and the first paint, when the frame is known,
    // corrects the place if the guess was wrong.
    void centreOnScreen() {
        QScreen* screen =
            parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen == nullptr) return;
        layout()->activate();
        create();
        QMargins frame = frameMargins(this);
        if (frame.isNull() && parentWidget() != nullptr) frame = frameMargins(parentWidget());
        centredFrame_ = frame;
        const QSize whole = size().grownBy(frame);
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - whole.width()) / 2,
             area.y() + (area.height() - whole.height()) / 2);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (!painted_) {
            painted_ = true;
            QTimer::singleShot(0, this, [this] {
                if (frameMargins(this) != centredFrame_) centreOnScreen();
            });
        }
        QDialog::paintEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // A focused button takes Enter itself; this is Enter anywhere else.
                click(defaultButton_);
                return;
            case Qt::Key_Escape:
                click(cancelButton_);
                return;
            case Qt::Key_F1:
                if (modifiers == Qt::NoModifier) requestHelp();
                return;
            default:
                break;
        }
        if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) == 0) {
            for (std::size_t i = 0; i < buttonSpecs.size(); ++i) {
                if (buttonSpecs[i].accelerator == event->key() && buttons_[i] != nullptr) {
                    buttons_[i]->click();
                    return;
                }
            }
        }
        QDialog::keyPressEvent(event);
    }

  private:
    static QMargins frameMargins(const QWidget* window) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        return {inner.left() - outer.left(), inner.top() - outer.top(),
                outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    }

    QPushButton* button(unsigned flag) const {
        for (std::size_t i = 0; i < buttonSpecs.size(); ++i) {
            if (buttonSpecs[i].flag == flag) return buttons_[i];
        }
        return nullptr;
    }

    void click(unsigned flag) {
        if (QPushButton* target = button(flag)) target->click();
    }

    void press(unsigned flag) {
        if (flag == DialogButton::Help) {
            requestHelp();
            return;
        }
        for (const ButtonSpec& entry : buttonSpecs) {
            if (entry.flag == flag) done(entry.result);
        }
    }

    void requestHelp() {
        if (helpContext_ == 0 || !onHelp_) return;
        try {
            onHelp_(helpContext_);
        } catch (...) {
            if (!helpFailure_) helpFailure_ = std::current_exception();
        }
    }

    int helpContext_;
    HelpHandler onHelp_;
    std::array<QPushButton*, buttonSpecs.size()> buttons_{};
    unsigned defaultButton_ = 0;
    unsigned cancelButton_ = 0;
    std::exception_ptr helpFailure_;
    QMargins centredFrame_;
    bool painted_ = false;
};

}  // namespace

ModalResult MessageDlg(std::string_view text, DialogKind kind, unsigned buttons, int helpContext,
                       const HelpHandler& onHelp, std::string_view caption) {
    // The active window, if any, becomes the parent so that the dialog stays
    // above it; the dialog is placed on the screen, not on that window.
    // Held by a guard rather than on the stack: should the parent go while the
    // dialog is open, it takes the dialog with it.
    const QPointer<QWidget> wasActive = QApplication::activeWindow();
    QPointer<MessageDialog> dialog =
        new MessageDialog(text, kind, buttons, helpContext, onHelp, caption, wasActive.data());
    dialog->centreOnScreen();
    const ModalResult result = dialog->exec();
    // The window the question came from is active again, with the focus where
    // it was, before the caller goes on; the window system may not do so.
    if (!wasActive.isNull() && wasActive->isVisible()) wasActive->activateWindow();
    if (dialog.isNull()) return result;
    const std::exception_ptr failure = dialog->helpFailure();
    delete dialog.data();
    if (failure) std::rethrow_exception(failure);
    return result;
}

}  // namespace tallymere
