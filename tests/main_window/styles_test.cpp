// The main window under each Qt style that Debian ships for Qt 6: whatever a style paints a
// control's face with, the control's text stands on it at a readable contrast, and each text
// fits the room the style leaves it.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "main_window/form1.h"
#include "platform/model/application.h"
#include "platform/contract/contrast.h"
#include "platform/qt/line_edit_widget.h"
#include "tests/support/fake_viewer_log.h"
#include "tests/support/qt_widget.h"

namespace tallymere {
namespace {

using qt::LineEditWidget;

// The colour that covers most of the widget's middle as it is painted, its frame left out: the
// face its text stands on. Colours a shade apart (a gradient's rows) count as one.
QColor faceOf(QWidget& widget) {
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect middle = image.rect().adjusted(image.width() / 5, image.height() / 5,
                                               -image.width() / 5, -image.height() / 5);
    struct Shade {
        int count = 0;
        long red = 0, green = 0, blue = 0;
    };
    QHash<int, Shade> shades;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            Shade& shade =
                shades[(qRed(pixel) >> 4) << 8 | (qGreen(pixel) >> 4) << 4 | qBlue(pixel) >> 4];
            ++shade.count;
            shade.red += qRed(pixel), shade.green += qGreen(pixel), shade.blue += qBlue(pixel);
        }
    Shade most;
    for (const Shade& shade : shades)
        if (shade.count > most.count) most = shade;
    return QColor(most.red / most.count, most.green / most.count, most.blue / most.count);
}

double contrast(const QColor& a, const QColor& b) {
    return contrastRatio(a.rgb() & 0xFFFFFF, b.rgb() & 0xFFFFFF);
}

class MainWindowUnderStyle : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        saved_ = QApplication::style()->name();
        QStyle* style = QStyleFactory::create(QString::fromLatin1(GetParam()));
        if (style == nullptr)
            GTEST_SKIP() << "the Qt style " << GetParam()
                         << " is not installed (Adwaita: Debian package adwaita-qt6)";
        // As QT_STYLE_OVERRIDE would have it: the style with its own palette.
        QApplication::setStyle(style);
        ASSERT_TRUE(viewer_.valid());
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->setHelpViewerProgram(TALLYMERE_FAKE_VIEWER);
        application_->CreateForm(Form1);
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(Form1)));
    }
    void TearDown() override {
        application_.reset();
        Form1 = nullptr;
        QApplication::setStyle(saved_);
    }

    QString saved_;
    FakeViewerLog viewer_;
    int argc_ = 1;
    char arg0_[10] = "tallymere";
    char* argv_[2] = {arg0_, nullptr};
    std::unique_ptr<TApplication> application_;
};

// The window's controls whose faces the style paints: its buttons, thirds lists and boxes.
struct StyledControls {
    QList<QPushButton*> buttons;
    QList<QComboBox*> lists;
    QList<qt::LineEditWidget*> boxes;
};

StyledControls styledControls(QWidget& window) {
    StyledControls found{
        window.findChildren<QPushButton*>(), window.findChildren<QComboBox*>(), {}};
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (auto* box = dynamic_cast<qt::LineEditWidget*>(widget)) found.boxes.append(box);
    return found;
}

TEST_P(MainWindowUnderStyle, TextIsReadableOnWhatTheStylePaints) {
    const StyledControls controls = styledControls(*qt::widgetOf(Form1));
    ASSERT_EQ(controls.buttons.size() + controls.lists.size() + controls.boxes.size(), 9 + 4 + 16)
        << "the window's buttons, thirds lists and boxes";
    const auto check = [&](QWidget& widget, QPalette::ColorRole textRole) {
        const QColor text = widget.palette().color(textRole);
        const QColor face = faceOf(widget);
        EXPECT_GE(contrast(text, face), kReadableContrast)
            << qt::controlOf(*Form1, &widget)->Name() << ": text " << text.name().toStdString()
            << " on " << face.name().toStdString();
    };
    for (QPushButton* button : controls.buttons) check(*button, QPalette::ButtonText);
    for (QComboBox* list : controls.lists) check(*list, QPalette::ButtonText);
    for (qt::LineEditWidget* box : controls.boxes) check(*box, QPalette::Text);
}

// Where WITH and WITHOUT, two pictures of one widget, differ: the ink of a text.
QRect inkBetween(const QImage& with, const QImage& without) {
    QRect ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    return ink;
}

// A text is shown whole when the ink it leaves in its control is as wide and as tall as the
// text drawn on its own in the control's font (a pixel less, for the edges of smoothing).
void expectWhole(const QRect& ink, const QFont& font, const QString& text,
                 const std::string& what) {
    const QRect alone = QFontMetrics(font).tightBoundingRect(text);
    EXPECT_GE(ink.width(), alone.width() - 1) << what << ": '" << text.toStdString() << "'";
    EXPECT_GE(ink.height(), alone.height() - 1) << what << ": '" << text.toStdString() << "'";
}

TEST_P(MainWindowUnderStyle, EveryTextIsShownWhole) {
    const StyledControls controls = styledControls(*qt::widgetOf(Form1));
    ASSERT_EQ(controls.lists.size(), 4);
    for (QComboBox* list : controls.lists) {
        const std::string name = qt::controlOf(*Form1, list)->Name();
        EXPECT_EQ(list->currentText(), QStringLiteral("0")) << name;
        const int shown = list->currentIndex();
        list->setCurrentIndex(-1);
        const QImage empty = list->grab().toImage();
        for (int i = 0; i < list->count(); ++i) {
            list->setCurrentIndex(i);
            expectWhole(inkBetween(list->grab().toImage(), empty), list->font(), list->itemText(i),
                        name);
        }
        list->setCurrentIndex(shown);
    }
    ASSERT_EQ(controls.boxes.size(), 16);
    for (qt::LineEditWidget* box : controls.boxes) {
        if (box->hasFocus()) continue;  // its caret blinks
        const std::string name = qt::controlOf(*Form1, box)->Name();
        box->setText(QString());
        const QImage empty = box->grab().toImage();
        for (const QString& text : {QStringLiteral("88"), QStringLiteral("4000")}) {
            box->setText(text);
            expectWhole(inkBetween(box->grab().toImage(), empty), box->font(), text, name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DebianStyles, MainWindowUnderStyle,
                         ::testing::Values("Fusion", "Windows", "Adwaita", "Adwaita-Dark"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace tallymere
