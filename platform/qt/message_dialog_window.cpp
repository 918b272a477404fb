// The message dialog's native window: an icon beside a plain-text label over
// one centred row of push buttons. The dialog (object name "MessageDialog")
// keeps the text exactly as passed in its property "messageText", for
// assistive tools and tests that read it back; its label shows it with line
// feeds for line breaks.
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <vector>

#include "platform/backend.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/qt_bridge.h"
#include "platform/qt/window_manager.h"
#include "platform/virtual_keys.h"

namespace tallymere {
namespace {

constexpr int outerMargin = 16;
constexpr int iconTextGap = 14;
constexpr int textButtonGap = 16;
constexpr int buttonGap = 6;
constexpr QSize buttonSize{75, 25};

QStyle::StandardPixmap iconOf(MessageDialogContent::Icon icon) {
    switch (icon) {
        case MessageDialogContent::Icon::Warning:
            return QStyle::SP_MessageBoxWarning;
        case MessageDialogContent::Icon::Error:
            return QStyle::SP_MessageBoxCritical;
        case MessageDialogContent::Icon::Question:
            return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

// A label draws a carriage return as a blank, so every line break (CR LF, or
// a lone CR or LF) becomes the line feed it understands. Nothing else changes:
// leading and inner blanks stay where they are.
QString displayText(std::string_view text) {
    QString shown = qt::toQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// A window title treats "[*]" as a placeholder for the modified mark; doubled,
// it shows as typed.
QString literalTitle(std::string_view caption) {
    QString title = qt::toQString(caption);
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return title;
}

class MessageDialog final : public QDialog {
  public:
    MessageDialog(const MessageDialogContent& content, MessageDialogEvents& events, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint),
          events_(events) {
        setObjectName(QStringLiteral("MessageDialog"));
        // An alert: screen readers read its whole text as it opens.
        qt::setAccessibleRole(*this, QAccessible::AlertMessage);
        setProperty("messageText", qt::toQString(content.text));
        setWindowTitle(literalTitle(content.caption));
        setWindowModality(Qt::ApplicationModal);
        setWindowIcon(qt::blankWindowIcon());
        // The face the program's windows use, in place of Qt's default.
        setFont(qt::toQFont(TFont()));

        auto* iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("MessageIcon"));
        // The style may hold the icon smaller than the size it asks for; the
        // label takes the size of the picture it really got.
        const int iconExtent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        const QPixmap icon = style()
                                 ->standardIcon(iconOf(content.icon), nullptr, this)
                                 .pixmap(iconExtent, iconExtent);
        iconLabel->setPixmap(icon);
        iconLabel->setFixedSize(icon.deviceIndependentSize().toSize());

        auto* textLabel = new QLabel(this);
        textLabel->setObjectName(QStringLiteral("MessageText"));
        textLabel->setTextFormat(Qt::PlainText);
        textLabel->setWordWrap(false);
        textLabel->setText(displayText(content.text));
        textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        textLabel->setMinimumHeight(iconLabel->height());

        auto* message = new QHBoxLayout;
        message->setSpacing(iconTextGap);
        message->addWidget(iconLabel, 0, Qt::AlignTop);
        message->addWidget(textLabel, 1);

        auto* row = new QHBoxLayout;
        row->setSpacing(buttonGap);
        row->addStretch(1);
        for (std::size_t i = 0; i < content.buttons.size(); ++i) {
            auto* button = new QPushButton(qt::toQString(content.buttons[i].caption), this);
            button->setObjectName(qt::toQString(content.buttons[i].name));
            // The accelerators are the dialog's rules, with or without Alt, and
            // press at once; Qt's own mnemonic would need Alt and animate.
            button->setShortcut(QKeySequence());
            button->setMinimumSize(buttonSize);
            connect(button, &QPushButton::clicked, this,
                    [this, index = static_cast<int>(i)] { events_.buttonClicked(index); });
            row->addWidget(button);
            buttons_.push_back(button);
        }
        row->addStretch(1);

        auto* whole = new QVBoxLayout(this);
        whole->setContentsMargins(outerMargin, outerMargin, outerMargin, outerMargin);
        whole->setSpacing(textButtonGap);
        whole->setSizeConstraint(QLayout::SetFixedSize);
        whole->addLayout(message);
        whole->addLayout(row);

        if (QPushButton* initial = button(content.defaultButton)) {
            initial->setDefault(true);
            initial->setFocus(Qt::OtherFocusReason);
        }
    }

    QPushButton* button(int index) const {
        if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
        return buttons_[static_cast<std::size_t>(index)];
    }

    // Closing by the title bar (and anything else that rejects) is the
    // question's to answer.
    void reject() override { events_.closeRequested(); }

    // Centres the whole window, frame included, at the size its layout gives.
    void centreOnScreen() {
        layout()->activate();
        qt::centreOnScreen(*this);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int virtualKey = qt::virtualKeyOf(event->key());
        // Shift states carry no Meta key; letters typed with it are left to Qt.
        const bool meta = event->modifiers().testFlag(Qt::MetaModifier);
        if (virtualKey != 0 && !(meta && isAcceleratorKey(virtualKey)) &&
            events_.keyDown(virtualKey, qt::shiftStateOf(event->modifiers())))
            return;
        QDialog::keyPressEvent(event);
    }

  private:
    MessageDialogEvents& events_;
    std::vector<QPushButton*> buttons_;
};

class MessageDialogWindow final : public MessageDialogPeer {
  public:
    MessageDialogWindow(const MessageDialogContent& content, MessageDialogEvents& events)
        : wasActive_(QApplication::activeWindow()) {
        // The window the question comes from becomes the parent, which makes
        // the dialog transient for it and keeps it above; the dialog is placed
        // on the screen, not on that window. Held by a guard: should the parent
        // go while the dialog is open, it takes the dialog with it.
        dialog_ = new MessageDialog(content, events, qt::originWindow(nullptr));
        qt::keepModalWindowsInView();
    }
    ~MessageDialogWindow() override { delete dialog_.data(); }

    TModalResult run() override {
        dialog_->centreOnScreen();
        const int result = dialog_->exec();
        // The window the question came from is active again, with the focus
        // where it was, before the caller goes on; the window system may not do so.
        if (!wasActive_.isNull() && wasActive_->isVisible()) wasActive_->activateWindow();
        return result;
    }
    void close(TModalResult result) override {
        if (!dialog_.isNull()) dialog_->done(result);
    }
    void clickButton(int index) override {
        if (QPushButton* button = dialog_.isNull() ? nullptr : dialog_->button(index))
            button->click();
    }

  private:
    QPointer<QWidget> wasActive_;
    QPointer<MessageDialog> dialog_;
};

}  // namespace

std::unique_ptr<MessageDialogPeer> createMessageDialogPeer(const MessageDialogContent& content,
                                                           MessageDialogEvents& events) {
    return std::make_unique<MessageDialogWindow>(content, events);
}

}  // namespace tallymere
