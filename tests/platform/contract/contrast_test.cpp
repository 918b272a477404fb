/*
 * Checks the contrast ratio as plain arithmetic, then the choice of a background on which a given
 * text colour can be read, first as a bare function and then on real controls in a shown form.
 * That choice depends on the application's palette, which the whole process shares. Tests that
 * need a dark or a light theme therefore set it through a scope object that puts the old one back.
 */
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "platform/model/bit_btn.h"
#include "platform/contract/contrast.h"
#include "platform/model/edit.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/panel.h"
#include "tests/support/qt_widget.h"

namespace tallymere {
namespace {

// The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so black and white give
// 1.05 / 0.05 = 21 in either order, and a colour on itself gives 1. Purple 0x800080 on 0x353535
// comes to about 0.1115 / 0.0856 = 1.30.
TEST(ContrastRatio, FollowsRelativeLuminance) {
    struct Row {
        std::uint32_t a, b;
        double ratio;
    };
    for (const Row& row : {Row{0x000000, 0xFFFFFF, 21.0}, Row{0xFFFFFF, 0x000000, 21.0},
                           Row{0x808080, 0x808080, 1.0}, Row{0x800000, 0xF0F0F0, 9.61},
                           Row{0x000080, 0xFFFFFF, 16.0}, Row{0x800080, 0x353535, 1.30},
                           Row{0x767676, 0xFFFFFF, 4.54}}) {
        // The expected ratios are rounded to two decimals, hence the tolerance.
        EXPECT_NEAR(contrastRatio(row.a, row.b), row.ratio, 0.01)
            << std::hex << row.a << " on " << row.b;
    }
}

// The application's palette for the length of a test, given back afterwards.
class PaletteScope {
  public:
    explicit PaletteScope(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    // Runs also when a failed ASSERT leaves the test early, so the next test does not inherit this
    // palette.
    ~PaletteScope() { QApplication::setPalette(saved_); }
    // A copy would put the saved palette back a second time, perhaps while another scope is in
    // force.
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

  private:
    QPalette saved_;
};

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    return dark;
}

QPalette lightPalette() {
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    light.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::ButtonText, Qt::black);
    light.setColor(QPalette::Text, Qt::black);
    return light;
}

TEST(ReadableBackground, FixedTextOnADarkThemeGetsTheLightDefault) {
    struct Row {
        const char* what;
        TColor background, text;
        TColor dark, light;  // the answer under each palette
    };
    // A background that reads well comes back as the same symbolic colour; one that does not is
    // replaced by a literal light shade. White on the light face has a ratio of only about 1.14,
    // so that row expects the literal 0xF0F0F0 although the face already has that shade.
    for (const Row& row : {
             Row{"maroon caption on the button face", clBtnFace, clMaroon, 0xF0F0F0, clBtnFace},
             Row{"purple notice on the face", clBtnFace, clPurple, 0xF0F0F0, clBtnFace},
             Row{"black digits in a text box", clWindow, clBlack, 0xFFFFFF, clWindow},
             Row{"white text reads on the dark face", clBtnFace, clWhite, clBtnFace, 0xF0F0F0},
             Row{"the theme's own text stays with it", clBtnFace, clBtnText, clBtnFace, clBtnFace},
             Row{"a fixed background is the layout's", clGreen, clBlack, clGreen, clGreen},
         }) {
        {
            // The inner block ends the dark palette before the light one is set, so each scope
            // saves the original.
            PaletteScope dark(darkPalette());
            EXPECT_EQ(readableBackground(row.background, row.text), row.dark) << row.what;
        }
        PaletteScope light(lightPalette());
        EXPECT_EQ(readableBackground(row.background, row.text), row.light) << row.what;
    }
}

QColor colorAt(const TControl& control, int x, int y) {
    return qt::widgetOf(control)->grab().toImage().pixelColor(x, y);
}

// A status panel with a notice and a button as the main window has them, and a
// text box, on a dark desktop: each control whose fixed text colour would vanish
// is shown on the light default, the others keep the theme's colours.
TEST(ReadableBackground, ControlsOnADarkThemeAreShownOnTheLightDefault) {
    // Declared before the form, so the form is destroyed while the dark palette still holds.
    PaletteScope dark(darkPalette());
    TForm form(nullptr);
    form.setClientWidth(300);
    form.setClientHeight(120);
    // Bounds are relative to the parent given here. The parent's font is switched off so that each
    // control carries its own text colour.
    const auto place = [&form](TControl& control, TControl& parent, int left, int top, int width,
                               int height, TColor fontColor) {
        control.setParent(&parent);
        control.setBounds(left, top, width, height);
        control.setParentFont(false);
        control.Font().setColor(fontColor);
    };
    auto* panel = new TPanel(&form);
    place(*panel, form, 0, 60, 300, 60, clBlack);
    auto* notice = new TLabel(&form);
    // Without automatic sizing the label keeps its 100 by 17 bounds, and the point sampled below
    // stays inside it.
    notice->setAutoSize(false);
    place(*notice, *panel, 10, 20, 100, 17, clPurple);
    auto* button = new TBitBtn(&form);
    place(*button, *panel, 200, 10, 90, 33, clNavy);
    auto* edit = new TEdit(&form);
    place(*edit, form, 10, 10, 60, 24, clBlack);
    auto* themed = new TPanel(&form);
    place(*themed, form, 100, 10, 80, 40, clBtnText);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(qt::widgetOf(form)));

    // x = 150 lies between the notice, which ends at 110, and the button, which starts at 200, so
    // this pixel is the panel's bare face.
    EXPECT_EQ(colorAt(*panel, 150, 30), QColor(0xF0F0F0));
    EXPECT_EQ(colorAt(*notice, 50, 8), QColor(0xF0F0F0));
    // For the button and the edit box the palette is read instead of a pixel, since the style may
    // shade or frame what it paints.
    EXPECT_EQ(qt::widgetOf(*button)->palette().color(QPalette::Button), QColor(0xF0F0F0));
    EXPECT_EQ(qt::widgetOf(*edit)->palette().color(QPalette::Base), QColor(0xFFFFFF));
    EXPECT_EQ(colorAt(*themed, 40, 20), QColor(0x35, 0x35, 0x35));
    // The stored colours are what the layout gave.
    EXPECT_EQ(panel->Color(), clBtnFace);
    EXPECT_EQ(edit->Color(), clWindow);

    // Text of the theme's colour reads on the theme's face again.
    button->Font().setColor(clBtnText);
    // No events are processed after the font change, so the background must follow the text colour
    // at once.
    EXPECT_EQ(qt::widgetOf(*button)->palette().color(QPalette::Button), QColor(0x35, 0x35, 0x35));
}

}  // namespace
}  // namespace tallymere
