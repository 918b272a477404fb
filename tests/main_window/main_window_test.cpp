/*
 * Compares the main window with its stored layout and checks what its creation, scaling, painting
 * and help key do. MainWindowTest builds an application and lets it create the form; most tests
 * then read the form's properties or its Qt widgets without showing it, and call showAndActivate
 * only where position, painting or keys need a live window. Tables of rows run one test body over
 * many controls, and a derived fixture puts a dark palette in place before the same set-up. The
 * global Form1 is filled by CreateForm, and form_ is a copy of it made in SetUp.
 */
#include "main_window/form1.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/model/application.h"
#include "platform/contract/exceptions.h"
#include "platform/model/screen.h"
#include "tests/support/fake_viewer_log.h"
#include "tests/support/qt_widget.h"

namespace tallymere {
namespace {

// Each test makes the application and the main window afresh, with help
// requests going to a fake viewer that logs what it receives.
class MainWindowTest : public ::testing::Test {
  protected:
    // The help viewer and the error handler are set before the form is created, so an error
    // reported during creation already lands in reports_.
    void SetUp() override {
        ASSERT_TRUE(viewer_.valid());
        application_ = std::make_unique<TApplication>(argc_, argv_);
        application_->setTitle("Tallymere");
        application_->setHelpViewerProgram(TALLYMERE_FAKE_VIEWER);
        application_->setOnException([this](std::string_view m) { reports_.emplace_back(m); });
        application_->CreateForm(Form1);
        form_ = Form1;
    }
    void TearDown() override {
        // Must happen here and not be left to the destructor: the error handler writes into
        // reports_, which is declared after application_ and would be destroyed before it.
        application_.reset();
        Form1 = nullptr;
    }

    // Key presses and focus need an active window, and the window system grants the activation
    // some time after Show.
    void showAndActivate() {
        form_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt::widgetOf(form_)));
    }

    // Throws for a name that is unknown or belongs to something other than a control, such as the
    // menu. GoogleTest reports the exception as a failure that names the culprit, where a null
    // pointer would crash.
    TControl& control(const std::string& name) const {
        auto* c = dynamic_cast<TControl*>(form_->FindComponent(name));
        if (c == nullptr) throw std::runtime_error("no control " + name);
        return *c;
    }

    // Qt needs argc and argv to stay valid for as long as its application object lives. As members
    // declared before application_ they outlive it. The array has room for the nine letters and
    // the null, and argv_ ends with a null pointer as in main.
    int argc_ = 1;
    char arg0_[10] = "tallymere";
    char* argv_[2] = {arg0_, nullptr};
    FakeViewerLog viewer_;
    std::unique_ptr<TApplication> application_;
    TForm1* form_ = nullptr;
    std::vector<std::string> reports_;
};

TEST_F(MainWindowTest, LayoutLoadsEveryComponentIntoItsField) {
    EXPECT_EQ(form_->Components().size(), 66u);
    const std::vector<TComponent*> some{form_->Panel1,  form_->BitBtn1,     form_->WinsEdit,
                                        form_->HTcb,    form_->Label22,     form_->PopupMenu1,
                                        form_->Sesame1, form_->Prediction1, form_->Label33};
    for (TComponent* c : some) ASSERT_NE(c, nullptr);
    EXPECT_EQ(form_->Caption(), "Tallymere");
    EXPECT_EQ(form_->Color(), clGreen);
    // The number that an F1 request carries, as the help tests below expect.
    EXPECT_EQ(form_->HelpContext(), 20);
    EXPECT_EQ(form_->PopupMenu(), form_->PopupMenu1);
    EXPECT_EQ(form_->Prediction1->ShortCut(), 41040);
    EXPECT_TRUE(reports_.empty());
}

struct ControlRow {
    const char* name;
    int left, top, width, height;  // the stored box; auto-sized labels are checked apart
    int fontHeight;
    bool bold;
    TColor fontColor;
    TColor color;
    int tabOrder;  // -1: not in the cycle
    int helpContext;
};

class MainWindowControls : public MainWindowTest,
                           public ::testing::WithParamInterface<ControlRow> {};
void PrintTo(const ControlRow& row, std::ostream* out) { *out << row.name; }

TEST_P(MainWindowControls, MatchTheStoredLayout) {
    const ControlRow& row = GetParam();
    const TControl& c = control(row.name);
    EXPECT_EQ(c.Left(), row.left);
    EXPECT_EQ(c.Top(), row.top);
    // Rows with a width of 0 leave the size out, since an auto-sized label takes its size from its
    // text and font.
    if (row.width > 0) {
        EXPECT_EQ(c.Width(), row.width);
        EXPECT_EQ(c.Height(), row.height);
    }
    EXPECT_EQ(c.Font().Name(), "MS Sans Serif");
    EXPECT_EQ(c.Font().Height(), row.fontHeight);
    EXPECT_EQ(c.Font().Bold(), row.bold);
    EXPECT_EQ(c.Font().Color(), row.fontColor);
    EXPECT_EQ(c.Color(), row.color);
    // Tab orders count within one parent: WinsEdit on the form and BitBtn1 on Panel1 both have 0.
    if (row.tabOrder >= 0) {
        EXPECT_EQ(c.TabOrder(), row.tabOrder);
    }
    EXPECT_EQ(c.HelpContext(), row.helpContext);
}

// The rows are samples of each kind of control and of each font in use. Positions are relative to
// the parent, so BitBtn1 at 468, 8 is measured inside Panel1. The panel itself fills the bottom of
// the window: 390 + 51 = 441, the client height.
INSTANTIATE_TEST_SUITE_P(
    Rows, MainWindowControls,
    ::testing::Values(ControlRow{"WinsEdit", 8, 132, 53, 24, -13, false, clBlack, clWindow, 0, 20},
                      ControlRow{"TBEdit", 88, 360, 53, 24, -13, false, clBlack, clWindow, 10, 20},
                      ControlRow{"ERATcb", 336, 132, 45, 24, -13, false, clBlack, clWindow, 13, 20},
                      ControlRow{"WLBtn", 148, 128, 85, 29, -13, true, clMaroon, clBtnFace, 2, 20},
                      ControlRow{"HBtn", 480, 356, 85, 29, -13, true, clMaroon, clBtnFace, 27, 20},
                      ControlRow{"Panel1", 0, 390, 570, 51, -32, true, clBlack, clBtnFace, 28, 0},
                      ControlRow{"BitBtn1", 468, 8, 93, 33, -13, true, clNavy, clBtnFace, 0, 0},
                      ControlRow{"Label1", 68, 40, 427, 49, -13, true, clYellow, clGreen, -1, 0},
                      ControlRow{"Label7", 88, 252, 56, 29, -11, true, clBlack, clGreen, -1, 0},
                      ControlRow{"Label24", 12, 8, 0, 0, -32, true, clWhite, clGreen, -1, 0},
                      ControlRow{"Label26", 8, 88, 0, 0, -20, true, clWhite, clGreen, -1, 0},
                      ControlRow{"Label10", 260, 112, 0, 0, -11, true, clBlack, clGreen, -1, 0},
                      ControlRow{"Label22", 284, 16, 0, 0, -11, true, clPurple, clBtnFace, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, LabelsKeepTheirOwnSettings) {
    EXPECT_TRUE(form_->Label24->Transparent());
    EXPECT_TRUE(form_->Label33->Transparent());
    EXPECT_FALSE(form_->Label2->Transparent());
    EXPECT_FALSE(form_->Label22->Transparent());
    EXPECT_TRUE(form_->Label1->WordWrap());
    EXPECT_FALSE(form_->Label1->AutoSize());
    EXPECT_TRUE(form_->Label22->AutoSize());
    EXPECT_EQ(form_->Label22->Parent(), form_->Panel1);
    EXPECT_EQ(form_->Label22->Width(), 185) << "a wrapping label keeps its width";
    EXPECT_EQ(form_->BitBtn1->Parent(), form_->Panel1);
    EXPECT_EQ(form_->Panel1->Align(), TAlign::alBottom);
    EXPECT_EQ(form_->Panel1->BevelOuter(), TBevelCut::bvRaised);
    EXPECT_EQ(form_->Panel1->BevelInner(), TBevelCut::bvLowered);
    EXPECT_EQ(form_->Panel1->BevelWidth(), 2);
}

// The labels must keep their stored order among themselves, and the topmost of them must still lie
// under the controls that can take the focus and under the status panel.
TEST_F(MainWindowTest, LabelsArePaintedInOrderBelowEveryWindowedControl) {
    // A window's children are kept bottom to top.
    const QObjectList& stack = qt::widgetOf(form_)->children();
    // A higher index is painted later and so lies nearer to the top.
    const auto level = [&](const TControl* c) {
        return static_cast<int>(stack.indexOf(qt::widgetOf(c)));
    };
    // Label22 is left out because it sits on Panel1 and is not among the form's own children.
    std::vector<const TControl*> labels;
    for (int i : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                  17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33})
        labels.push_back(&control("Label" + std::to_string(i)));
    for (std::size_t i = 1; i < labels.size(); ++i)
        EXPECT_LT(level(labels[i - 1]), level(labels[i])) << labels[i]->Name();
    // Starts one past the highest index, so the first control compared replaces it. Controls with
    // another parent, such as BitBtn1, have no place in this list and are skipped.
    int lowestWindowed = static_cast<int>(stack.size());
    for (const TControl* c : form_->tabCycle())
        if (c->Parent() == form_) lowestWindowed = std::min(lowestWindowed, level(c));
    lowestWindowed = std::min(lowestWindowed, level(form_->Panel1));
    // The loop above has shown that the levels rise from label to label, so the last one is the
    // highest and stands for them all.
    EXPECT_LT(level(labels.back()), lowestWindowed);
}

TEST_F(MainWindowTest, CloseButtonHasItsStoredSettings) {
    const TBitBtn& b = *form_->BitBtn1;
    EXPECT_EQ(b.Caption(), "&Close");
    // The letter after the ampersand in the caption, which Alt+C and, on a button, C alone refer
    // to.
    EXPECT_EQ(b.accelerator(), 'C');
    EXPECT_TRUE(b.Cancel());
    EXPECT_EQ(b.ModalResult(), 6);
    EXPECT_EQ(b.NumGlyphs(), 2);
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.Spacing(), 4);
    EXPECT_TRUE(b.hasGlyph());
    EXPECT_EQ(form_->WLBtn->Caption(), "Calculate");
    EXPECT_FALSE(form_->WLBtn->hasGlyph());
}

TEST_F(MainWindowTest, CreationFixesTheSizeSelectsThirdsAndNamesTheHelpFile) {
    EXPECT_EQ(form_->Width(), 578);
    EXPECT_EQ(form_->Height(), 468);
    EXPECT_EQ(form_->ClientWidth(), 570);
    EXPECT_EQ(form_->ClientHeight(), 441);
    // Equal lower and upper limits are what fixes the size. They hold the outer size, 578 by 468,
    // which is 8 wider and 27 higher than the client area of 570 by 441.
    EXPECT_EQ(form_->Constraints().MinWidth(), 578);
    EXPECT_EQ(form_->Constraints().MaxWidth(), 578);
    EXPECT_EQ(form_->Constraints().MinHeight(), 468);
    EXPECT_EQ(form_->Constraints().MaxHeight(), 468);
    EXPECT_TRUE(form_->Scaled());
    EXPECT_EQ(application_->HelpFile(), "BBHELP.HLP");
    for (const TComboBox* thirds : {form_->ERATcb, form_->SOTcb, form_->BBTcb, form_->HTcb}) {
        EXPECT_EQ(thirds->ItemIndex(), 0);
        EXPECT_EQ(thirds->Text(), "0");
        // The list is the number of thirds of an inning; its first entry is selected from the
        // start, so the box is never without a value at creation.
        EXPECT_EQ(thirds->Items(), (std::vector<std::string>{"0", "1", "2"}));
        EXPECT_EQ(thirds->Style(), TComboBoxStyle::csDropDownList);
    }
    EXPECT_EQ(form_->Panel1->Caption(), "");
    EXPECT_EQ(form_->WinsEdit->Text(), "");
}

TEST_F(MainWindowTest, WindowIsCentredAndKeepsItsSizeWhenResizedOrMaximised) {
    showAndActivate();
    QWidget& window = *qt::widgetOf(form_);
    EXPECT_EQ(window.size(), QSize(570, 441));
    // The widget has the client area's size, but the centring uses the outer size. On a screen of
    // 1024 by 768 the window would stand at (1024 - 578) / 2 = 223 and (768 - 468) / 2 = 150.
    EXPECT_EQ(window.pos(), QPoint((screenWidth() - 578) / 2, (screenHeight() - 468) / 2));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    window.resize(800, 600);
    EXPECT_EQ(window.size(), QSize(570, 441));
    window.showMaximized();
    // Maximising goes through the window system, so a change of size could still arrive after the
    // call.
    QTest::qWait(50);
    EXPECT_EQ(window.size(), QSize(570, 441));
}

TEST_F(MainWindowTest, NegativeSizeRaisesTheRangeErrorAndSkipsTheRest) {
    // The steps after the size would set the font's name and turn Scaled on.
    form_->Font().setName("Arial");
    form_->setScaled(false);
    form_->setBounds(form_->Left(), form_->Top(), -5, form_->Height());
    try {
        // Called directly and not as an event, so the exception reaches this test instead of the
        // application's error handler.
        form_->FormCreate(form_);
        FAIL() << "no range error";
    } catch (const ERangeError& error) {
        EXPECT_EQ(errorReportText(error.what()), "Range check error.");
    }
    EXPECT_EQ(form_->Font().Name(), "Arial") << "the steps after the size were skipped";
    EXPECT_FALSE(form_->Scaled()) << "the steps after the size were skipped";
}

TEST_F(MainWindowTest, ScaledLayoutBecomesTheFixedSize) {
    // The scaling happens while the form is created, so the form has to be made again under the
    // new resolution. The first application must be gone before that, as Qt allows one at a time.
    // form_ still refers to the first form, which is why this test reads Form1.
    application_.reset();
    overrideScreenPixelsPerInch(120);
    application_ = std::make_unique<TApplication>(argc_, argv_);
    application_->CreateForm(Form1);
    overrideScreenPixelsPerInch(0);
    // The window's font grows to -16, whose lines are 20 high against the
    // stored 16: the layout grows by a quarter and is then held there.
    EXPECT_EQ(Form1->Font().Height(), -16);
    // The factor is 20 / 16 = 1.25 and results are rounded: 570 becomes 712.5 and then 713, 441
    // becomes 551.25 and then 551. In the same way WinsEdit's left edge goes from 8 to 10, its
    // width from 53 to 66, and Label24's font from -32 to -40.
    EXPECT_EQ(Form1->ClientWidth(), 713);
    EXPECT_EQ(Form1->ClientHeight(), 551);
    EXPECT_EQ(Form1->Constraints().MaxWidth(), Form1->Width());
    EXPECT_EQ(Form1->Constraints().MinHeight(), Form1->Height());
    EXPECT_EQ(qt::widgetOf(Form1)->minimumSize(), QSize(713, 551));
    EXPECT_EQ(qt::widgetOf(Form1)->maximumSize(), QSize(713, 551));
    EXPECT_EQ(Form1->WinsEdit->Left(), 10);
    EXPECT_EQ(Form1->WinsEdit->Width(), 66);
    EXPECT_EQ(Form1->Label24->Font().Height(), -40);
    // The panel must still end at the bottom edge, with no gap or overhang from rounding its top
    // and height separately.
    EXPECT_EQ(Form1->Panel1->Top() + Form1->Panel1->Height(), 551);
}

// The stored height is what the layout is scaled against. As long as the font measures the same
// 16, the factor is 1 and the stored positions hold unchanged.
TEST_F(MainWindowTest, FormFontMeasuresTheStoredTextHeight) {
    EXPECT_EQ(textHeight(form_->Font()), form_->TextHeight());
    EXPECT_EQ(form_->TextHeight(), 16);
}

TEST_F(MainWindowTest, InstructionTextWrapsToThreeLinesInItsBox) {
    const TLabel& label = *form_->Label1;
    // Taken from the widget, so the font measured is the one Qt really draws with.
    const QFontMetrics metrics(qt::widgetOf(label)->font());
    // The width is the label's own, but the height of 1000 leaves room to spare, so the result
    // shows how tall the wrapped text wants to be.
    const QRect box = metrics.boundingRect(QRect(0, 0, 427, 1000), Qt::TextWordWrap,
                                           QString::fromStdString(label.Caption()));
    EXPECT_LE(box.height(), 49);
    // Whole-number division rounds down, so anything short of four line spacings counts as three.
    EXPECT_LE(box.height() / metrics.lineSpacing(), 3);
    EXPECT_LE(box.width(), 427);
}

TEST_F(MainWindowTest, HeadingsAndCaptionsFitWithoutRunningIntoTheirNeighbours) {
    // Only the form's direct children are gathered, because positions can be compared only within
    // one parent.
    std::vector<TControl*> all;
    for (TComponent* c : form_->Components())
        if (auto* control = dynamic_cast<TControl*>(c); control && control->Parent() == form_)
            all.push_back(control);
    for (TComponent* c : form_->Components()) {
        const auto* label = dynamic_cast<TLabel*>(c);
        // Label1 is passed over here; the wrapping test above covers it.
        if (label == nullptr || label->Parent() != form_ || label == form_->Label1) continue;
        const QFontMetrics metrics(qt::widgetOf(label)->font());
        // A wrapping label's text stays within its width, so it adds nothing to the right edge;
        // for other labels the text may reach further than the box.
        const int textWidth =
            label->WordWrap() ? 0
                              : metrics.horizontalAdvance(QString::fromStdString(label->Caption()));
        // An auto-sized label follows its text, so only a box of fixed size can cut the text off.
        if (!label->AutoSize()) {
            const QRect box = metrics.boundingRect(QRect(0, 0, label->Width(), 1000),
                                                   label->WordWrap() ? Qt::TextWordWrap : 0,
                                                   QString::fromStdString(label->Caption()));
            EXPECT_LE(box.width(), label->Width()) << label->Name() << " is cut off";
            EXPECT_LE(box.height(), label->Height()) << label->Name() << " is cut off";
        }
        const int right = label->Left() + std::max(label->Width(), textWidth);
        for (const TControl* other : all) {
            // Only controls that begin further right can be run into; this also leaves out those
            // that share the label's left edge, such as the box under a title.
            if (other == label || other->Left() <= label->Left()) continue;
            // Title boxes reach a few pixels into the row under them; only a
            // real overlap of rows counts.
            const int overlap =
                std::min(label->Top() + label->Height(), other->Top() + other->Height()) -
                std::max(label->Top(), other->Top());
            // A label from 252 to 281 and a box starting at 278 overlap by 281 - 278 = 3 and do
            // not count as one row. Rows that lie apart give a negative number.
            const bool rowsMeet = overlap > 4;
            if (rowsMeet) {
                EXPECT_LE(right, other->Left()) << label->Name() << " runs into " << other->Name();
            }
        }
    }
    EXPECT_LE(form_->Label24->Width(), 155) << "PLAYERS";
    EXPECT_LE(form_->Label25->Width(), 168) << "PITCHERS";
    // The label begins 16 below the panel's top edge, so it may be 51 - 16 - 4 = 31 high, which
    // keeps 4 pixels free beneath it.
    EXPECT_LE(form_->Label22->Height(), form_->Panel1->Height() - 16 - 4);
}

// The buttons share the caption "Calculate", so each one's accessible name has its calculator put
// in front. Edit boxes and lists carry the calculator as a description instead, and the panel has
// only a description.
TEST_F(MainWindowTest, InputsAreNamedAfterTheirCaptionAndCalculator) {
    struct Row {
        TControl* control;
        const char* name;
        const char* description;
    };
    for (const Row& row : {Row{form_->WinsEdit, "Wins", "Winning Percentage"},
                           Row{form_->PAEdit, "Plate Appearances", "On-Base Average"},
                           Row{form_->ERATcb, "1/3 Innings", "Earned Run Average"},
                           Row{form_->HsEdit, "Hits", "Hits Ratio"},
                           Row{form_->WLBtn, "Winning Percentage: Calculate", ""},
                           Row{form_->HBtn, "Hits Ratio: Calculate", ""},
                           Row{form_->BitBtn1, "Close", ""}, Row{form_->Panel1, "", "Answer"}}) {
        EXPECT_EQ(qt::widgetOf(row.control)->accessibleName().toStdString(), row.name);
        EXPECT_EQ(qt::widgetOf(row.control)->accessibleDescription().toStdString(),
                  row.description);
    }
}

// On a dark desktop the layout keeps its colours, but the controls whose
// fixed text colour would all but vanish on the theme's colours (maroon
// "Calculate", the purple notice, navy "Close", black digits and answer) are
// shown on the light default the layout was made for.
class MainWindowOnADarkDesktop : public MainWindowTest {
  protected:
    // The palette is set before the base class creates the application and the form, so the
    // controls meet the dark colours while they are being made.
    void SetUp() override {
        QPalette dark;
        for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            dark.setColor(role, QColor(0x30, 0x30, 0x30));
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            dark.setColor(role, QColor(0xE0, 0xE0, 0xE0));
        QApplication::setPalette(dark);
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        // Put back only after the application and its window are gone, so that later tests start
        // from the palette found at the beginning.
        QApplication::setPalette(saved_);
    }

    // Filled when the fixture is constructed, which is before SetUp changes the palette.
    const QPalette saved_ = QApplication::palette();
};

TEST_F(MainWindowOnADarkDesktop, FixedTextStandsOnTheLightDefault) {
    showAndActivate();
    const QImage window = qt::widgetOf(form_)->grab().toImage();
    // Translates a point within a control into the window's coordinates, so that it can be looked
    // up in the one picture taken of the whole window.
    const auto at = [&window](const TControl& control, int x, int y) {
        const QPoint place = qt::widgetOf(control)->mapTo(qt::widgetOf(Form1), QPoint(x, y));
        return window.pixelColor(place);
    };
    const QColor lightFace(0xF0, 0xF0, 0xF0);
    // The point lies inside the panel's bevels, which take up 4 pixels, and left of the notice at
    // 284 and the Close button at 468, so it shows the bare face.
    EXPECT_EQ(at(*form_->Panel1, 100, 8), lightFace) << "the status panel";
    // The notice's box, less its text.
    int light = 0;
    // The letters cover part of the box in other colours, so the test counts the light pixels and
    // asks for more than half of them.
    for (int y = 0; y < form_->Label22->Height(); ++y)
        for (int x = 0; x < form_->Label22->Width(); ++x)
            light += at(*form_->Label22, x, y) == lightFace;
    EXPECT_GT(light, form_->Label22->Width() * form_->Label22->Height() / 2) << "the notice";
    for (TControl* button :
         {static_cast<TControl*>(form_->WLBtn), static_cast<TControl*>(form_->HBtn),
          static_cast<TControl*>(form_->BitBtn1)})
        EXPECT_EQ(qt::widgetOf(button)->palette().color(QPalette::Button), lightFace)
            << button->Name();
    EXPECT_EQ(qt::widgetOf(form_->LossesEdit)->palette().color(QPalette::Base), QColor(Qt::white))
        << "a box without the focus";
    for (const auto role : {QPalette::Base, QPalette::Button})
        EXPECT_EQ(qt::widgetOf(form_->ERATcb)->palette().color(role), QColor(Qt::white))
            << "the thirds list";
    // Two pixels from the left edge is clear of WinsEdit and Label26, which begin at 8, so the
    // form's own background is seen.
    EXPECT_EQ(at(*form_, 2, 100), QColor(0x00, 0x80, 0x00)) << "the window keeps its green";
}

class MainWindowHelp : public MainWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MainWindowHelp, F1AsksForTopic20OfTheHelpFile) {
    showAndActivate();
    control(GetParam()).SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // The request reaches the fake viewer's log some time after the key press, so the test waits
    // for it.
    ASSERT_TRUE(waitUntil([&] { return !viewer_.requests().empty(); }));
    EXPECT_EQ(viewer_.requests(), std::vector<std::string>{"context 20 BBHELP.HLP"});
    EXPECT_TRUE(application_->helpViewerOpen());
}

// BitBtn1 and the panel it sits on both have a help context of 0, so the 20 expected for it has to
// come from the form. The other controls here include two with a context of their own, WinsEdit
// and ERATcb.
INSTANTIATE_TEST_SUITE_P(FocusedControls, MainWindowHelp,
                         ::testing::Values("WinsEdit", "ERATcb", "WLBtn", "BitBtn1"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(MainWindowTest, SecondF1WhileTheViewerIsOpenSendsNothing) {
    showAndActivate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return !viewer_.requests().empty(); }));
    // The second press comes from a different control, so the silence is due to the open viewer
    // and not to the focus being unchanged.
    form_->BitBtn1->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // There is no event to wait for when nothing should happen, so a second request gets a fixed
    // time in which it would have shown up in the log.
    QTest::qWait(200);
    EXPECT_EQ(viewer_.requests(), std::vector<std::string>{"context 20 BBHELP.HLP"});
}

}  // namespace
}  // namespace tallymere
