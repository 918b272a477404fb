// The message dialog on Qt's form, button and painted peers: what only Qt shows of it (the
// style's icon, the fonts' metrics, where it stands, modality, iconifying) and keys only Qt
// delivers. A polling timer finds the dialog as the active modal widget, acts on it with key and
// mouse events, and closes it by its title bar if the action left it open.
#include "platform/model/message_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/qt/title_strip.h"
#include "tests/support/qt_widget.h"

namespace tallymere {
namespace {

using Action = std::function<void(QWidget&)>;

struct Outcome {
    TModalResult result = mrNone;
    bool closedByAction = false;
    std::vector<int> helpRequests;
    QPointer<QWidget> dialog;  // null once MessageDlg has returned
};

// What to ask MessageDlg, built up from a warning with OK, no topic and a
// one-word text.
struct Request {
    unsigned buttons_ = DialogButton::OK;
    int helpContext_ = 0;
    DialogKind kind_ = DialogKind::Warning;
    std::string text_ = "Text";
    std::string caption_;

    Request& buttons(unsigned set) {
        buttons_ = set;
        return *this;
    }
    Request& help(int context) {
        helpContext_ = context;
        return *this;
    }
    Request& kind(DialogKind kind) {
        kind_ = kind;
        return *this;
    }
    Request& text(std::string text) {
        text_ = std::move(text);
        return *this;
    }
    Request& caption(std::string caption) {
        caption_ = std::move(caption);
        return *this;
    }
};

Outcome runDialog(const Request& request, const Action& act) {
    Outcome outcome;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Keys reach a window once it is the active one.
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible() || !dialog->isActiveWindow()) return;
        poll.stop();
        outcome.dialog = dialog;
        act(*dialog);
        outcome.closedByAction = !dialog->isVisible();
        if (!outcome.closedByAction) dialog->close();
    });
    // Keeps a failing test from waiting for ever on a dialog nobody closes.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the dialog did not close";
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    poll.start();
    watchdog.start(10000);
    outcome.result = MessageDlg(
        request.text_, request.kind_, request.buttons_, request.helpContext_,
        [&](int context) { outcome.helpRequests.push_back(context); }, request.caption_);
    return outcome;
}

// Keys go where a real key press goes: to the focused button, or to the
// dialog when none has the focus.
void press(QWidget& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key, modifiers);
}

std::vector<QPushButton*> buttonsLeftToRight(QWidget& dialog) {
    auto buttons = dialog.findChildren<QPushButton*>();
    std::vector<QPushButton*> sorted(buttons.begin(), buttons.end());
    std::sort(sorted.begin(), sorted.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return sorted;
}

Action keys(std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> sequence) {
    return [sequence](QWidget& dialog) {
        for (const auto& [key, modifiers] : sequence) press(dialog, key, modifiers);
    };
}

Action key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return keys({{k, modifiers}});
}

constexpr unsigned YesNo = DialogButton::Yes | DialogButton::No;
constexpr unsigned OkHelp = DialogButton::OK | DialogButton::Help;

struct PressCase {
    const char* name;
    unsigned buttons;
    int helpContext;
    Action action;
    std::optional<TModalResult> result;  // nullopt: the dialog stays open
    std::vector<int> helpRequests;
};

void PrintTo(const PressCase& row, std::ostream* out) { *out << row.name; }

class MessageDialogPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(MessageDialogPress, GivesTheButtonsResultOrStaysOpen) {
    const PressCase& row = GetParam();
    const Outcome outcome =
        runDialog(Request().buttons(row.buttons).help(row.helpContext), row.action);
    if (row.result.has_value()) {
        EXPECT_TRUE(outcome.closedByAction);
        EXPECT_EQ(outcome.result, *row.result);
    } else {
        EXPECT_FALSE(outcome.closedByAction);
        EXPECT_EQ(outcome.result, mrCancel);  // closed afterwards by the title bar
    }
    EXPECT_EQ(outcome.helpRequests, row.helpRequests);
    EXPECT_TRUE(outcome.dialog.isNull()) << "the dialog outlived its question";
}

const auto noFocus = [](QWidget& dialog) {
    if (QWidget* focused = dialog.focusWidget()) focused->clearFocus();
};

// Keys as only Qt delivers them (the keypad's Enter, a key with no widget focused) and the close
// box; what every backend must do with the dialogs' keys and buttons is in the conformance cases.
INSTANTIATE_TEST_SUITE_P(
    QtKeys, MessageDialogPress,
    ::testing::Values(
        PressCase{
            "KeypadEnterPressesYes", YesNo, 0, key(Qt::Key_Enter, Qt::KeypadModifier), mrYes, {}},
        PressCase{"EnterWithoutFocusPressesDefault",
                  OkHelp,
                  20,
                  [](QWidget& d) {
                      press(d, Qt::Key_Tab);
                      noFocus(d);
                      press(d, Qt::Key_Return);
                  },
                  mrOK,
                  {}},
        PressCase{
            "TitleBarCloseConfirmation", YesNo, 0, [](QWidget& d) { d.close(); }, mrCancel, {}},
        PressCase{"TitleBarCloseWarning", OkHelp, 20, [](QWidget& d) { d.close(); }, mrCancel, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RowCase {
    const char* name;
    unsigned buttons;
    std::vector<QString> captions;
    QString focused;
};

void PrintTo(const RowCase& row, std::ostream* out) { *out << row.name; }

class MessageDialogRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(MessageDialogRow, StandsInOneCentredRowInFixedOrder) {
    const RowCase& row = GetParam();
    runDialog(Request().buttons(row.buttons), [&](QWidget& dialog) {
        const std::vector<QPushButton*> buttons = buttonsLeftToRight(dialog);
        std::vector<QString> captions;
        for (QPushButton* button : buttons) captions.push_back(button->text());
        EXPECT_EQ(captions, row.captions);
        ASSERT_FALSE(buttons.empty());
        for (QPushButton* button : buttons) {
            EXPECT_EQ(button->y(), buttons.front()->y());
            EXPECT_GE(button->width(), 75);
            EXPECT_GE(button->height(), 25);
        }
        for (std::size_t i = 1; i < buttons.size(); ++i) {
            EXPECT_GT(buttons[i]->x(), buttons[i - 1]->geometry().right());
        }
        const int left = buttons.front()->x();
        const int right = dialog.width() - 1 - buttons.back()->geometry().right();
        EXPECT_LE(std::abs(left - right), 1) << "the row is not centred";
        ASSERT_NE(dialog.focusWidget(), nullptr);
        EXPECT_EQ(static_cast<QPushButton*>(dialog.focusWidget())->text(), row.focused);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageDialogRow,
    ::testing::Values(
        RowCase{"YesNo", DialogButton::No | DialogButton::Yes, {"&Yes", "&No"}, "&Yes"},
        RowCase{"OkHelp", DialogButton::Help | DialogButton::OK, {"OK", "&Help"}, "OK"},
        RowCase{"All",
                DialogButton::Help | DialogButton::OK | DialogButton::No | DialogButton::Yes,
                {"&Yes", "&No", "OK", "&Help"},
                "OK"},
        RowCase{"HelpAloneGetsOk", DialogButton::Help, {"OK", "&Help"}, "OK"}),
    [](const auto& info) { return std::string(info.param.name); });

struct KindCase {
    const char* name;
    DialogKind kind;
    std::string caption;
    QString title;
    QStyle::StandardPixmap icon;
};

void PrintTo(const KindCase& row, std::ostream* out) { *out << row.name; }

class MessageDialogKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(MessageDialogKind, ShowsItsCaptionAndIcon) {
    const KindCase& row = GetParam();
    runDialog(Request().kind(row.kind).caption(row.caption), [&](QWidget& dialog) {
        ASSERT_NE(dialog.windowHandle(), nullptr);
        EXPECT_EQ(dialog.windowHandle()->title(), row.title);
        auto* icon = dialog.findChild<QWidget*>(QStringLiteral("MessageIcon"));
        ASSERT_NE(icon, nullptr);
        // The style's picture, on the dialog's face, is what the icon shows.
        const int extent = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        const QPixmap picture = dialog.style()->standardIcon(row.icon).pixmap(extent, extent);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(icon->size(), picture.size());
        QImage expected(icon->size(), QImage::Format_ARGB32);
        expected.fill(dialog.palette().color(QPalette::Button));
        QPainter(&expected).drawPixmap(0, 0, picture);
        EXPECT_EQ(icon->grab().toImage().convertToFormat(QImage::Format_ARGB32), expected);
    });
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageDialogKind,
                         ::testing::Values(KindCase{"Warning", DialogKind::Warning, "", "Warning",
                                                    QStyle::SP_MessageBoxWarning},
                                           KindCase{"Error", DialogKind::Error, "", "Error",
                                                    QStyle::SP_MessageBoxCritical},
                                           KindCase{"Confirmation", DialogKind::Confirmation, "",
                                                    "Confirm", QStyle::SP_MessageBoxQuestion},
                                           KindCase{"GivenCaption", DialogKind::Error, "Tallymere",
                                                    "Tallymere", QStyle::SP_MessageBoxCritical},
                                           KindCase{"CaptionWithPlaceholder", DialogKind::Warning,
                                                    "Keep [*] as typed", "Keep [*] as typed",
                                                    QStyle::SP_MessageBoxWarning}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    std::string text;
    QString shown;
};

void PrintTo(const TextCase& row, std::ostream* out) { *out << row.name; }

class MessageDialogText : public ::testing::TestWithParam<TextCase> {};

// The text as the dialog's form holds it, exactly as passed.
std::string modelText() {
    TForm* form = activeForm();
    if (form == nullptr) return "(no active form)";
    auto* label = dynamic_cast<TLabel*>(form->FindComponent("MessageText"));
    return label != nullptr ? label->Caption() : "(no text)";
}

TEST_P(MessageDialogText, ShowsTheTextAsPassedAndFitsIt) {
    const TextCase& row = GetParam();
    runDialog(Request().text(row.text), [&](QWidget& dialog) {
        auto* label = dialog.findChild<QWidget*>(QStringLiteral("MessageText"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->accessibleName(), row.shown) << "read with line feeds";
        EXPECT_EQ(modelText(), row.text) << "the text as passed, CR LF included";
        int widest = 0;
        for (const QString& line : row.shown.split(QLatin1Char('\n'))) {
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        }
        EXPECT_GE(label->width(), widest) << "the text does not fit";
        EXPECT_LE(label->geometry().right(), dialog.width());
        const int lines = static_cast<int>(row.shown.count(QLatin1Char('\n'))) + 1;
        // Every line but the last takes the font's line spacing, the last its
        // full height (fonts differ in how far their lines overlap).
        const QFontMetrics metrics = label->fontMetrics();
        EXPECT_GE(label->height(), (lines - 1) * metrics.lineSpacing() + metrics.height())
            << "the text does not fit";
    });
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MessageDialogText,
    ::testing::Values(
        TextCase{"CrLfAndLeadingBlanks",
                 "   The number of at-bats must be at least\r\n"
                 "equal to the number of hits. Please try again.",
                 "   The number of at-bats must be at least\n"
                 "equal to the number of hits. Please try again."},
        TextCase{"QuotesKept", "   Do you really want to\r\nclose \"Tallymere\"?",
                 "   Do you really want to\nclose \"Tallymere\"?"},
        TextCase{"MarkupShownAsTyped", "<b>Bold</b> &amp; <i>not</i>",
                 "<b>Bold</b> &amp; <i>not</i>"},
        TextCase{"LongLineWidensTheDialog",
                 "A line much longer than any row of buttons could ever be, so that only the "
                 "text decides how wide the dialog is.",
                 "A line much longer than any row of buttons could ever be, so that only the "
                 "text decides how wide the dialog is."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageDialog, LeadingBlanksTakeRoom) {
    int plainWidth = 0;
    int indentedWidth = 0;
    auto measure = [](int& width) {
        return [&width](QWidget& dialog) {
            width = dialog.findChild<QWidget*>(QStringLiteral("MessageText"))->width();
        };
    };
    runDialog(Request().text("A line of text that is wider than the buttons"), measure(plainWidth));
    runDialog(Request().text("   A line of text that is wider than the buttons"),
              measure(indentedWidth));
    EXPECT_GT(indentedWidth, plainWidth);
}

TEST(MessageDialog, IsCentredOnTheScreenAndApplicationModal) {
    QPushButton other(QStringLiteral("Elsewhere"));
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    other.setGeometry(10, 10, 200, 100);
    other.show();
    runDialog(Request().buttons(OkHelp).help(20), [&](QWidget& dialog) {
        // Sent through the window system, where modality is applied.
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(100, 50));
        EXPECT_EQ(otherClicks, 0) << "another window took input while the dialog was open";
        // With no window manager to tell the frame, the dialog stands where
        // the frame a dialog's layout assumes (6 by 25 pixels) centres it.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint centred((screen.width() - (dialog.width() + 6)) / 2,
                             (screen.height() - (dialog.height() + 25)) / 2);
        EXPECT_EQ(dialog.pos(), centred);
        EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    });
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(otherClicks, 1) << "the same click reaches the window once the dialog is gone";
}

// The dialog's text is in the face of the program's windows, the stand-in
// for the face their layouts name, not in Qt's default.
TEST(MessageDialog, ShowsItsTextInTheWindowsFace) {
    runDialog(Request(), [&](QWidget& dialog) {
        const auto* text = dialog.findChild<QWidget*>(QStringLiteral("MessageText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(QFontInfo(text->font()).family(), QStringLiteral("Liberation Sans"));
    });
}

// The window manager iconifies a modal dialog with the window it belongs to;
// both come back, so that something is left on screen to answer.
TEST(MessageDialog, ComesBackWithItsWindowWhenIconified) {
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    runDialog(Request(), [&](QWidget& dialog) {
        dialog.showMinimized();
        window.showMinimized();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !dialog.isMinimized() && !window.isMinimized(); }, 2000));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(window.isVisible());
    });
    window.showMinimized();
    QTest::qWait(50);
    EXPECT_TRUE(window.isMinimized()) << "with no dialog open, a window stays iconified";
}

// The title-bar boxes a form's BorderIcons and BorderStyle choose, as the window's flags ask the
// window system for them.
TEST(FormFrame, AsksForTheTitleBarBoxesOfItsBorderIcons) {
    struct Case {
        bool dialog;
        bool systemMenu, minimize, maximize;
        Qt::WindowFlags has, lacks;
    };
    const Qt::WindowFlags close = Qt::WindowCloseButtonHint;
    const Qt::WindowFlags minimize = Qt::WindowMinimizeButtonHint;
    const Qt::WindowFlags maximize = Qt::WindowMaximizeButtonHint;
    for (const Case& c : {Case{false, true, true, true, close | minimize | maximize, {}},
                          Case{false, true, false, false, close, minimize | maximize},
                          Case{false, false, true, true, {}, close | minimize | maximize},
                          Case{true, true, true, true, close, minimize | maximize},
                          Case{true, false, false, false, {}, close | minimize | maximize}}) {
        TForm form(nullptr);
        form.setBorderStyle(c.dialog ? TFormBorderStyle::bsDialog : TFormBorderStyle::bsSizeable);
        form.setBorderIcons(c.systemMenu, c.minimize, c.maximize);
        form.HandleNeeded();
        const Qt::WindowFlags flags = qt::widgetOf(&form)->windowFlags();
        EXPECT_EQ(flags & c.has, c.has) << "dialog " << c.dialog << ", flags " << flags.toInt();
        EXPECT_EQ(flags & c.lacks, Qt::WindowFlags{})
            << "dialog " << c.dialog << ", flags " << flags.toInt();
    }
}

// The title strip the program draws where the window system leaves the frame to it (Wayland):
// a dialog without a system menu gets no close box there, neither painted nor pressable.
TEST(FormFrame, TheDrawnTitleStripOffersItsCloseBoxOnlyWithASystemMenu) {
    QWidget window;
    window.resize(240, 120);
    auto* strip = new qt::TitleStrip(window);
    strip->setCaption(QStringLiteral("Prediction"));
    window.show();
    auto* box = strip->findChild<QAbstractButton*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    const QRect place = box->geometry();
    ASSERT_FALSE(place.isEmpty());
    const QImage withBox = strip->grab().toImage().copy(place);
    // A click where the box stands, on whatever widget is there.
    const auto clickTheBoxsPlace = [&] {
        QWidget* there = strip->childAt(place.center());
        if (there == nullptr) there = strip;
        QTest::mouseClick(there, Qt::LeftButton, {}, there->mapFrom(strip, place.center()));
    };

    strip->setCloseBox(false);
    EXPECT_FALSE(box->isVisible());
    EXPECT_NE(strip->grab().toImage().copy(place), withBox) << "the close box is still painted";
    clickTheBoxsPlace();
    EXPECT_TRUE(window.isVisible()) << "a click where the box was closed the window";

    strip->setCloseBox(true);
    EXPECT_EQ(strip->grab().toImage().copy(place), withBox);
    clickTheBoxsPlace();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tallymere
