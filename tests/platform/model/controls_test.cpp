/*
 * Checks the model's controls against the Qt widgets behind them: the size they take, what they
 * paint, how they answer keys and mouse, which font they hold and what assistive tools read. The
 * fixture holds one form, and make() adds controls to it. A test sets properties through the
 * model, then reaches the widget through qt::widgetOf to look at pixels, fonts or accessible
 * objects. Tests that send input or move the focus show and activate the form first.
 */
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <string>

#include <gtest/gtest.h>

#include "platform/model/bit_btn.h"
#include "platform/model/combo_box.h"
#include "platform/model/edit.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/panel.h"
#include "platform/qt/qt_bridge.h"
#include "tests/support/qt_widget.h"

namespace tallymere {
namespace {

// Controls on a plain form, made in code rather than from a layout.
class ControlsTest : public ::testing::Test {
  protected:
    // The form has no owner and lives and dies with the fixture. Its client area of 300 by 200
    // holds the positions used below: a status panel at top 150 and 50 high ends exactly at 200.
    ControlsTest() : form_(nullptr) {
        form_.setClientWidth(300);
        form_.setClientHeight(200);
        form_.Font().setName("MS Sans Serif");
        form_.Font().setHeight(-13);
    }

    // The form is both the owner, through the constructor, and the parent, through setParent. The
    // test gets a reference and must not delete it. The bounds are only a start for a label, which
    // by default takes the size of its text.
    template <class T>
    T& make(int left, int top, int width, int height) {
        auto* control = new T(&form_);
        control->setParent(&form_);
        control->setBounds(left, top, width, height);
        return *control;
    }

    // A window becomes active only some time after Show(), and the keyboard focus needs an active
    // one. ASSERT_TRUE returns from the function it stands in, so this one must return void.
    void showAndActivate() {
        form_.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
    }

    // Pixel coordinates in the picture count from the control's own top left corner, and child
    // widgets are painted too.
    static QImage render(const TControl& control) {
        return qt::widgetOf(control)->grab().toImage();
    }

    TForm form_;
};

TEST_F(ControlsTest, AutoSizeLabelTakesTheSizeOfItsText) {
    auto& label = make<TLabel>(10, 10, 100, 40);
    label.setCaption("Winning Percentage");
    // The expected size is measured with the widget's own font, so no pixel count is tied to the
    // fonts of one machine. The 100 by 40 given above is replaced.
    const QFontMetrics metrics(qt::widgetOf(label)->font());
    EXPECT_EQ(label.Width(), metrics.horizontalAdvance("Winning Percentage"));
    EXPECT_EQ(label.Height(), metrics.height());
    EXPECT_EQ(label.Left(), 10);
}

TEST_F(ControlsTest, WrappingAutoSizeLabelKeepsItsWidthAndGrowsInHeight) {
    auto& label = make<TLabel>(10, 10, 60, 10);
    // Wrapping has to be on before the caption arrives. Otherwise the label would first take the
    // width of the whole line, as in the test above, and the 60 would be lost.
    label.setWordWrap(true);
    label.setCaption("one two three four five six");
    const QFontMetrics metrics(qt::widgetOf(label)->font());
    EXPECT_EQ(label.Width(), 60);
    EXPECT_GE(label.Height(), 3 * metrics.height());
}

TEST_F(ControlsTest, LabelWithoutAutoSizeKeepsItsBox) {
    auto& label = make<TLabel>(10, 10, 30, 17);
    label.setAutoSize(false);
    label.setCaption("a much longer caption");
    EXPECT_EQ(label.Width(), 30);
    EXPECT_EQ(label.Height(), 17);
}

TEST_F(ControlsTest, OpaqueLabelFillsWithItsParentsColourTransparentOneDoesNot) {
    form_.setColor(clGreen);
    auto& opaque = make<TLabel>(0, 0, 40, 20);
    opaque.setAutoSize(false);
    auto& transparent = make<TLabel>(0, 30, 40, 20);
    transparent.setAutoSize(false);
    transparent.setTransparent(true);
    showAndActivate();
    const QImage window = qt::widgetOf(form_)->grab().toImage();
    // Both points are the middle of a label 40 by 20, the first starting at row 0 and the second
    // at row 30. Without captions there is no text in the way.
    EXPECT_EQ(window.pixelColor(20, 10), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(window.pixelColor(20, 40), QColor(0x00, 0x80, 0x00));
    form_.setColor(clNavy);
    EXPECT_EQ(qt::widgetOf(form_)->grab().toImage().pixelColor(20, 10), QColor(0x00, 0x00, 0x80))
        << "a label follows its parent's colour";
}

TEST_F(ControlsTest, EditSelectsAllOnEveryEntryButAMouseClick) {
    auto& first = make<TEdit>(10, 10, 60, 24);
    auto& second = make<TEdit>(100, 10, 60, 24);
    second.setText("123");
    showAndActivate();
    first.SetFocus();

    QTest::keyClick(qt::widgetOf(first), Qt::Key_Tab);
    ASSERT_TRUE(second.Focused());
    EXPECT_EQ(second.SelLength(), 3) << "by Tab";

    first.SetFocus();
    second.SetFocus();
    EXPECT_EQ(second.SelLength(), 3) << "by a focus move of the program";

    first.SetFocus();
    QTest::mouseClick(qt::widgetOf(second), Qt::LeftButton, {}, QPoint(50, 12));
    ASSERT_TRUE(second.Focused());
    EXPECT_EQ(second.SelLength(), 0) << "by a click";
}

TEST_F(ControlsTest, EditHasNoLengthLimit) {
    auto& edit = make<TEdit>(10, 10, 60, 24);
    // QLineEdit by default keeps 32767 characters and cuts off the rest, so the 100,000 sevens
    // come back whole only if that limit has been raised.
    const std::string text(100000, '7');
    edit.setText(text);
    EXPECT_EQ(edit.Text(), text);
}

TEST_F(ControlsTest, DropDownListOffersItsItemsAndTakesNoTyping) {
    auto& box = make<TComboBox>(10, 10, 45, 24);
    box.setStyle(TComboBoxStyle::csDropDownList);
    box.setItems({"0", "1", "2"});
    // QComboBox picks its first entry by itself when an empty box is filled, so the model has to
    // undo that to report -1 and no text.
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.Text(), "");
    box.setItemIndex(0);
    EXPECT_EQ(box.Text(), "0");
    EXPECT_FALSE(static_cast<QComboBox*>(qt::widgetOf(box))->isEditable());
    showAndActivate();
    box.SetFocus();
    // A list that is not editable still searches its entries by what is typed. Neither x nor 9
    // begins an entry, so the choice must stay at "0".
    QTest::keyClicks(qt::widgetOf(box), "x9");
    EXPECT_EQ(box.Text(), "0");
    EXPECT_EQ(box.Items(), (std::vector<std::string>{"0", "1", "2"}));
}

// What the user changed in a native control survives the control's window
// being made again, as when it moves to another parent.
TEST_F(ControlsTest, UsersTextAndChoiceOutliveTheNativeWindow) {
    auto& panel = make<TPanel>(0, 100, 300, 50);
    auto& edit = make<TEdit>(10, 10, 60, 24);
    auto& box = make<TComboBox>(100, 10, 45, 24);
    box.setItems({"0", "1", "2"});
    showAndActivate();
    edit.SetFocus();
    QTest::keyClicks(qt::widgetOf(edit), "42");
    // Changing the widget directly, past the model, stands for the user's choice; the model has to
    // pick up index 2 from it.
    static_cast<QComboBox*>(qt::widgetOf(box))->setCurrentIndex(2);
    edit.setParent(&panel);
    box.setParent(&panel);
    // Shows that the widgets really moved, without which the values would survive for no reason.
    // widgetOf is asked again, since a pointer from before the move may be stale.
    ASSERT_EQ(qt::widgetOf(edit)->parentWidget(), qt::widgetOf(panel));
    EXPECT_EQ(edit.Text(), "42");
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(box.Text(), "2");
}

TEST_F(ControlsTest, AcceleratorIsTheLetterAfterTheAmpersand) {
    auto& button = make<TBitBtn>(0, 0, 80, 30);
    button.setCaption("&Close");
    EXPECT_EQ(button.accelerator(), 'C');
    button.setCaption("Calculate");
    EXPECT_EQ(button.accelerator(), 0);
    // The pair && is a plain ampersand and has to be skipped as a whole, or the blank after it
    // would be taken for the letter. The c is reported in upper case.
    button.setCaption("Fish && &chips");
    EXPECT_EQ(button.accelerator(), 'C');
}

TEST_F(ControlsTest, GlyphAndCaptionCentredTogetherWithTheirSpacing) {
    auto& button = make<TBitBtn>(0, 0, 93, 33);
    button.setCaption("&Close");
    button.setNumGlyphs(2);
    button.setGlyph("BBCLOSE.xpm");
    ASSERT_TRUE(button.hasGlyph());
    const TBitBtn::ContentLayout layout = button.contentLayout();
    EXPECT_EQ(layout.glyphWidth, 18) << "one of the bitmap's two images";
    EXPECT_EQ(layout.glyphHeight, 18);
    EXPECT_EQ(layout.textLeft - (layout.glyphLeft + layout.glyphWidth), 4);
    // The 2 on either side is the button's border, which does not count as room. An odd number of
    // spare pixels cannot be halved, so the two sides may differ by one.
    const int leftRoom = layout.glyphLeft - 2;
    const int rightRoom = (93 - 2) - (layout.textLeft + layout.textWidth);
    EXPECT_LE(std::abs(leftRoom - rightRoom), 1);
    // Inside the borders a height of 33 leaves 29 rows. The glyph takes 18 and 11 are spare; the
    // added 1 rounds their half up to 6, so the glyph starts at row 8.
    EXPECT_EQ(layout.glyphTop, 2 + (29 - 18 + 1) / 2);
}

TEST_F(ControlsTest, MarginPlacesTheGlyphAndTheCaptionIsCentredInTheRest) {
    auto& button = make<TBitBtn>(0, 0, 77, 27);
    button.setKind(TBitBtnKind::bkOK);
    button.setMargin(2);
    // A spacing of -1 asks for the caption to be centred between the glyph's right edge and the
    // right border. The margin of 2 pins the glyph at 2 + 2 = 4.
    button.setSpacing(-1);
    EXPECT_EQ(button.Caption(), "OK");
    EXPECT_TRUE(button.Default());
    EXPECT_EQ(button.ModalResult(), mrOK);
    ASSERT_TRUE(button.hasGlyph());
    const TBitBtn::ContentLayout layout = button.contentLayout();
    EXPECT_EQ(layout.glyphLeft, 2 + 2);
    const int before = layout.textLeft - (layout.glyphLeft + layout.glyphWidth);
    const int after = (77 - 2) - (layout.textLeft + layout.textWidth);
    EXPECT_LE(std::abs(before - after), 1);
}

TEST_F(ControlsTest, GlyphsTransparentColourIsNotDrawn) {
    auto& button = make<TBitBtn>(0, 0, 93, 33);
    button.setNumGlyphs(2);
    button.setGlyph("BBCLOSE.xpm");
    showAndActivate();
    const TBitBtn::ContentLayout layout = button.contentLayout();
    const QImage picture = render(button);
    // The bitmap's bottom-left pixel is olive, and olive is never drawn.
    for (int y = layout.glyphTop; y < layout.glyphTop + layout.glyphHeight; ++y)
        for (int x = layout.glyphLeft; x < layout.glyphLeft + layout.glyphWidth; ++x)
            ASSERT_NE(picture.pixelColor(x, y), QColor(0x80, 0x80, 0x00)) << x << "," << y;
}

TEST_F(ControlsTest, MissingGlyphLeavesTheCaptionCentredAlone) {
    auto& button = make<TBitBtn>(0, 0, 85, 29);
    // A glyph that cannot be found is no error: hasGlyph() stays false, and the layout must set
    // aside neither picture nor spacing, so the caption is centred in 85 - 4 = 81 pixels.
    button.setGlyph("NO-SUCH-GLYPH.xpm");
    button.setCaption("Calculate");
    EXPECT_FALSE(button.hasGlyph());
    const TBitBtn::ContentLayout layout = button.contentLayout();
    const int leftRoom = layout.textLeft - 2;
    const int rightRoom = (85 - 2) - (layout.textLeft + layout.textWidth);
    EXPECT_LE(std::abs(leftRoom - rightRoom), 1);
}

TEST_F(ControlsTest, PanelDrawsRaisedOuterAndLoweredInnerBevels) {
    auto& panel = make<TPanel>(0, 100, 300, 51);
    panel.setBevelOuter(TBevelCut::bvRaised);
    panel.setBevelInner(TBevelCut::bvLowered);
    panel.setBevelWidth(2);
    showAndActivate();
    const QImage picture = render(panel);
    const QColor light = QApplication::palette().color(QPalette::Light);
    const QColor dark = QApplication::palette().color(QPalette::Dark);
    struct Probe {
        int x, y;
        QColor expected;
    };
    // With a width of 2 the outer bevel covers pixels 0 and 1 and the inner one 2 and 3. At the
    // right the outer has columns 298 and 299 and the inner 296 and 297; at the bottom they have
    // rows 49 and 50, and 47 and 48. Raised is light at the top left and dark at the bottom right,
    // lowered the reverse.
    for (const Probe& p : {Probe{10, 0, light}, Probe{10, 1, light}, Probe{0, 20, light},
                           Probe{10, 50, dark}, Probe{299, 20, dark},  // outer
                           Probe{10, 2, dark}, Probe{10, 3, dark}, Probe{2, 20, dark},
                           Probe{10, 48, light}, Probe{297, 20, light}}) {  // inner
        EXPECT_EQ(picture.pixel(p.x, p.y), p.expected.rgb()) << p.x << "," << p.y;
    }
    EXPECT_EQ(picture.pixel(150, 25), QApplication::palette().color(QPalette::Button).rgb());
    EXPECT_EQ(panel.frameWidth(), 4);
}

TEST_F(ControlsTest, PanelCaptionStandsInsideTheBevelsCentredAndClipped) {
    auto& panel = make<TPanel>(0, 0, 120, 51);
    panel.setBevelOuter(TBevelCut::bvRaised);
    panel.setBevelInner(TBevelCut::bvLowered);
    panel.setBevelWidth(2);
    panel.Font().setHeight(-32);
    panel.Font().setBold(true);
    panel.Font().setColor(clBlack);
    // Ten bold capitals of this size are far wider than the 120 - 8 = 112 pixels between the
    // bevels, so the caption cannot be centred and must start at the left and be cut.
    panel.setCaption("WWWWWWWWWW   ");
    EXPECT_EQ(panel.Caption(), "WWWWWWWWWW   ") << "trailing blanks are kept";
    showAndActivate();
    const QImage picture = render(panel);
    // The columns are scanned from the left, so the first hit gives the leftmost ink. With no ink
    // at all firstInkColumn stays -1 and the first check fails.
    int firstInkColumn = -1, top = 1000, bottom = -1;
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (picture.pixelColor(x, y) != QColor(Qt::black)) continue;
            if (firstInkColumn < 0) firstInkColumn = x;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_GE(firstInkColumn, 4) << "left-aligned inside the bevels";
    EXPECT_LE(firstInkColumn, 6);
    EXPECT_GE(top, 4);
    EXPECT_LE(bottom, 46) << "cut off at the inner bevel";
    // Column 118 lies in the outer bevel at the right, and black there would mean that the text
    // ran over the frame. In the same way 46 is the last row above the lower bevels: 51 - 4 - 1.
    for (int y = 0; y < 51; ++y) ASSERT_NE(picture.pixelColor(118, y), QColor(Qt::black));
    // The capital W sits in the middle of the panel's height.
    EXPECT_LE(std::abs((top + bottom) / 2 - 25), 4);
}

// Controls share their window's font until one is changed: a control that
// keeps its own font keeps it when its parent's changes, whether it stands in
// the form or in a panel; one that takes its parent's font follows the change.
TEST_F(ControlsTest, OnlyControlsThatTakeTheirParentsFontFollowItsChange) {
    auto& panel = make<TPanel>(0, 0, 200, 100);
    auto& ownOnForm = make<TEdit>(0, 120, 80, 21);
    auto& followsForm = make<TComboBox>(100, 120, 80, 21);
    auto& ownInPanel = *new TLabel(&form_);
    ownInPanel.setParent(&panel);
    auto& followsPanel = *new TComboBox(&form_);
    followsPanel.setParent(&panel);
    ownOnForm.setParentFont(false);
    ownInPanel.setParentFont(false);
    showAndActivate();
    const QFont before = qt::widgetOf(form_)->font();
    for (const TControl* control : std::initializer_list<const TControl*>{
             &panel, &ownOnForm, &followsForm, &ownInPanel, &followsPanel})
        ASSERT_EQ(qt::widgetOf(control)->font(), before);

    form_.Font().setHeight(-20);
    const QFont after = qt::widgetOf(form_)->font();
    ASSERT_NE(after, before);
    EXPECT_EQ(qt::widgetOf(ownOnForm)->font(), before) << "an edit box keeps its own font";
    EXPECT_EQ(qt::widgetOf(ownInPanel)->font(), before) << "a label in a panel keeps its own";
    EXPECT_EQ(qt::widgetOf(followsForm)->font(), after);
    EXPECT_EQ(qt::widgetOf(panel)->font(), after);
    EXPECT_EQ(qt::widgetOf(followsPanel)->font(), after);
}

// The desktop may change the application's font while the program runs; a form
// whose font is the application's keeps its own, and so do its controls.
TEST_F(ControlsTest, ControlsKeepTheirFontWhenTheApplicationsChanges) {
    // The font is saved as the object is built and put back by its destructor, even if an ASSERT
    // ends the test early. The application's font is shared by the whole process, so later tests
    // would otherwise run with the changed one.
    struct RestoredFont {
        const QFont font = QApplication::font();
        ~RestoredFont() { QApplication::setFont(font); }
    } restored;
    const QFont formFont = qt::toQFont(form_.Font());
    QApplication::setFont(formFont);
    auto& edit = make<TEdit>(10, 10, 80, 21);
    showAndActivate();
    QFont larger = formFont;
    // pixelSize() is -1 for a font sized in points, so this relies on toQFont giving a size in
    // pixels.
    larger.setPixelSize(formFont.pixelSize() + 10);
    QApplication::setFont(larger);
    QApplication::processEvents();  // where Qt hands the new font on
    EXPECT_EQ(qt::widgetOf(form_)->font(), formFont);
    EXPECT_EQ(qt::widgetOf(edit)->font(), formFont);
}

// Assistive tools read the painted caption as the panel's name, exactly as set.
TEST_F(ControlsTest, PanelCaptionIsWhatAssistiveToolsRead) {
    auto& panel = make<TPanel>(0, 0, 120, 51);
    showAndActivate();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(qt::widgetOf(panel));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString());
    panel.setCaption(".333333         ");
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral(".333333         "));
    panel.setCaption("");
    EXPECT_EQ(accessible->text(QAccessible::Name), QString());
}

// Qt keeps the interface and frees it, so callers must not delete it. It is null if Qt has none
// for the widget.
QAccessibleInterface* accessibleOf(const TControl& control) {
    return QAccessible::queryAccessibleInterface(qt::widgetOf(control));
}

// The objects with `role` among the children of `accessible`.
QList<QAccessibleInterface*> childrenWithRole(QAccessibleInterface* accessible,
                                              QAccessible::Role role) {
    // Only direct children are looked at, so a notification inside the status bar is not found
    // from the panel.
    QList<QAccessibleInterface*> found;
    for (int i = 0; i < accessible->childCount(); ++i)
        if (accessible->child(i)->role() == role) found.append(accessible->child(i));
    return found;
}

// Null stands for none as well as for more than one, so a test that checks for null also fails
// when a panel has gained a second bar.
QAccessibleInterface* statusBarIn(const TControl& panel) {
    const auto bars = childrenWithRole(accessibleOf(panel), QAccessible::StatusBar);
    return bars.size() == 1 ? bars[0] : nullptr;
}

// What assistive tools are told each control is: the form a window, a label
// static text named by its caption, a status bar its answer without the blanks
// that pad it, and a dialog frame a dialog.
TEST_F(ControlsTest, AssistiveToolsAreToldWhatEachControlIs) {
    auto& label = make<TLabel>(0, 0, 80, 17);
    label.setCaption("Total &Bases");
    auto& status = make<TPanel>(0, 150, 300, 50);
    status.setAccessibleRole(AccessibleRole::StatusBar);
    showAndActivate();
    status.setCaption(".333333         ");

    struct Row {
        const char* what;
        QAccessibleInterface* accessible;
        QAccessible::Role role;
        QString name;
    };
    // The & in the caption marks a letter and must not be read out, so Total &Bases gives Total
    // Bases. The form's row has a null name, which isNull() below takes as a sign to leave the
    // name unchecked.
    for (const Row& row :
         {Row{"form", accessibleOf(form_), QAccessible::Window, QString()},
          Row{"label", accessibleOf(label), QAccessible::StaticText, QStringLiteral("Total Bases")},
          Row{"status bar", statusBarIn(status), QAccessible::StatusBar,
              QStringLiteral(".333333")}}) {
        ASSERT_NE(row.accessible, nullptr) << row.what;
        EXPECT_EQ(row.accessible->role(), row.role) << row.what;
        if (!row.name.isNull()) {
            EXPECT_EQ(row.accessible->text(QAccessible::Name), row.name) << row.what;
        }
    }
    EXPECT_EQ(status.Caption(), ".333333         ") << "the caption keeps its blanks";

    form_.setBorderStyle(TFormBorderStyle::bsDialog);
    EXPECT_EQ(accessibleOf(form_)->role(), QAccessible::Dialog);
}

// A status bar's text is an object of its own that holds nothing else, so
// that a screen reader reading the status bar reads the answer alone; the
// notice and the button in the panel stay the panel's, and the panel is no
// status bar itself.
TEST_F(ControlsTest, StatusBarHoldsItsTextAloneBesideThePanelsControls) {
    auto& status = make<TPanel>(0, 150, 300, 50);
    auto& notice = make<TLabel>(180, 10, 100, 17);
    notice.setParent(&status);
    notice.setCaption("A notice");
    auto& close = make<TBitBtn>(10, 10, 75, 25);
    close.setParent(&status);
    close.setCaption("&Close");
    status.setAccessibleRole(AccessibleRole::StatusBar);
    showAndActivate();
    status.setCaption(".333333         ");

    QAccessibleInterface* panel = accessibleOf(status);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->role(), QAccessible::StatusBar);
    EXPECT_EQ(panel->text(QAccessible::Name), QString()) << "the answer is told once, by the bar";
    QAccessibleInterface* bar = statusBarIn(status);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral(".333333"));
    // If there are as many notifications as children, there is no child of another kind.
    EXPECT_EQ(childrenWithRole(bar, QAccessible::Notification).size(), bar->childCount())
        << "the bar holds nothing but the notification of its text";
    EXPECT_FALSE(bar->state().invisible);
    EXPECT_EQ(bar->rect(), panel->rect()) << "where the answer is drawn";
    EXPECT_EQ(childrenWithRole(panel, QAccessible::StaticText).size(), 1);
    EXPECT_EQ(childrenWithRole(panel, QAccessible::Button).size(), 1);
    EXPECT_EQ(bar->parent()->object(), panel->object());
}

// Each new text of a status bar is shown in a notification inside it, which
// screen readers speak as it appears, without the focus moving.
TEST_F(ControlsTest, StatusBarTellsEachNewTextThroughANotification) {
    auto& status = make<TPanel>(0, 150, 300, 50);
    status.setAccessibleRole(AccessibleRole::StatusBar);
    auto& plain = make<TPanel>(0, 0, 100, 50);
    showAndActivate();
    const auto notificationsIn = [](QAccessibleInterface* accessible) {
        return childrenWithRole(accessible, QAccessible::Notification);
    };
    QAccessibleInterface* bar = statusBarIn(status);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(notificationsIn(bar).isEmpty()) << "nothing told before the first text";

    // The same text comes twice to show that a repeat leaves one notification and does not add a
    // second. The bar fetched above serves for each round, so it must outlast the changes of text.
    for (const char* caption : {"1.000           ", "1.000           ", "27.0000         "}) {
        status.setCaption(caption);
        const auto notes = notificationsIn(bar);
        ASSERT_EQ(notes.size(), 1) << caption;
        EXPECT_EQ(notes[0]->text(QAccessible::Name), QString::fromLatin1(caption).trimmed());
        EXPECT_FALSE(notes[0]->state().invisible) << caption;
    }
    plain.setCaption("27.0000");
    EXPECT_TRUE(notificationsIn(accessibleOf(plain)).isEmpty()) << "a plain panel tells nothing";
}

// A label that captions a list box names it: Qt names a list box by its value,
// and a screen reader then reads the label's caption before it.
TEST_F(ControlsTest, LabelCaptionsItsFocusControl) {
    auto& caption = make<TLabel>(10, 10, 80, 17);
    caption.setCaption("1/3 Innings");
    auto& thirds = make<TComboBox>(10, 30, 45, 24);
    caption.setFocusControl(&thirds);
    showAndActivate();

    // The link is read from both ends: Label leads from the box to the label that names it,
    // Labelled from the label to its box.
    const auto labels = accessibleOf(thirds)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("1/3 Innings"));
    const auto labelled = accessibleOf(caption)->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled[0].first->object(), qt::widgetOf(thirds));

    caption.setFocusControl(nullptr);
    EXPECT_TRUE(accessibleOf(thirds)->relations(QAccessible::Label).isEmpty());
}

// A box captioned by two labels, one over the other, is named by both in reading order, and
// labelled by neither alone: a screen reader reads a box's first label in place of its name.
// Each label still says which box it captions; with one of them gone the other labels it.
TEST_F(ControlsTest, TwoLabelsCaptionABoxByItsName) {
    auto& top = make<TLabel>(10, 10, 80, 17);
    top.setCaption("Plate");
    auto& bottom = make<TLabel>(10, 27, 80, 17);
    bottom.setCaption("Appearances");
    auto& box = make<TEdit>(10, 50, 60, 24);
    top.setFocusControl(&box);
    bottom.setFocusControl(&box);
    // With two labels the box gets no Label relation, so its name is given here outright.
    box.setAccessibleName("Plate Appearances");
    showAndActivate();

    EXPECT_EQ(accessibleOf(box)->text(QAccessible::Name), QStringLiteral("Plate Appearances"));
    EXPECT_TRUE(accessibleOf(box)->relations(QAccessible::Label).isEmpty());
    for (TLabel* label : {&top, &bottom}) {
        const auto labelled = accessibleOf(*label)->relations(QAccessible::Labelled);
        ASSERT_EQ(labelled.size(), 1) << label->Caption();
        EXPECT_EQ(labelled[0].first->object(), qt::widgetOf(box)) << label->Caption();
    }

    // Letting go of the box leaves it one label, so the relation withheld above must come back,
    // with Plate as the name.
    bottom.setFocusControl(nullptr);
    const auto labels = accessibleOf(box)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("Plate"));
}

}  // namespace
}  // namespace tallymere
