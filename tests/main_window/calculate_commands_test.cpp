// The eight Calculate buttons, pressed with the mouse in the running window:
// what each clears, what it shows, which dialog it brings up and where the
// focus is while the dialog is open and after it.
#include <QComboBox>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/stat_kind.h"
#include "tests/main_window/window_session.h"
#include "tests/support/qt_widget.h"

namespace tallymere::window_test {
namespace {

using enum StatKind;
using Texts = std::vector<std::string>;

// Each calculator as a user sees it: its boxes in tab order, its button, the
// calculators its button clears, and its dialogs' texts.
struct Calculator {
    // The first entry has to be an edit box: firstBoxOf casts it to one, and the tests expect the
    // focus there after a dialog.
    Texts controls;
    // A pointer to member, because the table is built once while the form belongs to the running
    // test; it is applied with form_->*.
    TBitBtn* TForm1::*button;
    // The calculator itself is not listed, as expectOthersCleared skips it. The H row leaves out
    // WL, so pressing that button must spare the winning percentage.
    std::vector<StatKind> cleared;
    std::string warning;  // empty: no warning
    std::string error;
};

// The expected behaviour of all eight buttons, built on the first call and shared by the tests.
// Callers look rows up with at(), which throws for a kind without a row. The texts are written out
// in full, with their leading blanks and \r\n, because they are compared exactly.
const std::map<StatKind, Calculator>& calculators() {
    static const std::map<StatKind, Calculator> all{
        {WL,
         {{"WinsEdit", "LossesEdit"},
          &TForm1::WLBtn,
          {BA, OBA, SP, ERA, SO, BB, H},
          "Mathematical Balk! Enter a positive number\r\nin at least 1 of the boxes. Please try "
          "again.",
          "Please enter values for Wins\r\nand Losses before calculating."}},
        {BA,
         {{"BAABEdit", "BAHitsEdit"},
          &TForm1::BABtn,
          {WL, OBA, SP, ERA, SO, BB, H},
          "   The number of at-bats must be at least\r\nequal to the number of hits. Please try "
          "again.",
          "Please enter values for At-bats\r\nand Hits before calculating."}},
        {OBA,
         {{"PAEdit", "RBEdit"},
          &TForm1::OBABtn,
          {WL, BA, SP, ERA, SO, BB, H},
          "Plate appearances must be at least equal to\r\nthe number of times reached. Please try "
          "again.",
          "Please enter values for Appearances\r\nand Times Reached before calculating."}},
        {SP,
         {{"SPABEdit", "TBEdit"},
          &TForm1::SPBtn,
          {WL, BA, OBA, ERA, SO, BB, H},
          "",
          "Please enter values for At-bats and\r\nTotal Bases before calculating."}},
        {ERA,
         {{"ERAFIEdit", "ERATcb", "ERsEdit"},
          &TForm1::ERABtn,
          {WL, BA, OBA, SP, SO, BB, H},
          "",
          "Mathematical Balk! Enter values for both\r\nInnings and Earned Runs. Please try "
          "again."}},
        {SO,
         {{"SOFIEdit", "SOTcb", "SOsEdit"},
          &TForm1::SOBtn,
          {WL, BA, OBA, SP, ERA, BB, H},
          "",
          "Mathematical Balk! Enter values for both\r\nInnings and Strikeouts. Please try again."}},
        {BB,
         {{"BBFIEdit", "BBTcb", "BBsEdit"},
          &TForm1::BBBtn,
          {WL, BA, OBA, SP, ERA, SO, H},
          "",
          "Mathematical Balk! Enter values for both\r\nInnings and Walks. Please try again."}},
        {H,
         {{"HFIEdit", "HTcb", "HsEdit"},
          &TForm1::HBtn,
          {BA, OBA, SP, ERA, SO, BB},
          "",
          "Mathematical Balk! Enter values for both\r\nInnings and Hits allowed. Please try "
          "again."}},
    };
    return all;
}

// Both the error and the warning dialog must show exactly these buttons, in this order.
const Texts kOkHelp{"OKButton", "HelpButton"};
// No calculation gives this caption, so finding it afterwards proves that a command left the panel
// alone.
const std::string kPrevious = "prev";

// Reaches the form's controls by the names in the table, so one test body serves calculators with
// two boxes as well as those with two boxes and a thirds list.
class CalculateCommandTest : public WindowSession {
  protected:
    // `name` must be that of a control on the form.
    TControl& control(const std::string& name) const {
        return *dynamic_cast<TControl*>(form_->FindComponent(name));
    }

    // An edit box's text, or the selected item of a thirds list.
    std::string textOf(const std::string& name) const {
        TControl& c = control(name);
        if (auto* edit = dynamic_cast<TEdit*>(&c)) return edit->Text();
        // The cast is to a reference, so a control that is neither kind throws std::bad_cast
        // instead of giving a wrong text.
        return dynamic_cast<TComboBox&>(c).Text();
    }

    // For a thirds list `text` is taken as an item index: "2" selects the item at index 2. textOf
    // reads back the item's text, so the comparisons count on each index and its text being the
    // same number.
    void setTextOf(const std::string& name, const std::string& text) {
        TControl& c = control(name);
        if (auto* edit = dynamic_cast<TEdit*>(&c))
            edit->setText(text);
        else
            dynamic_cast<TComboBox&>(c).setItemIndex(std::stoi(text));
    }

    Texts textsOf(StatKind kind) const {
        Texts texts;
        for (const std::string& name : calculators().at(kind).controls)
            texts.push_back(textOf(name));
        return texts;
    }

    // `texts` needs an entry for each control of the row, in the same order: three for a pitcher's
    // calculator, two for the others.
    void setTextsOf(StatKind kind, const Texts& texts) {
        const Texts& names = calculators().at(kind).controls;
        for (std::size_t i = 0; i < names.size(); ++i) setTextOf(names[i], texts[i]);
    }

    // What a calculator holds before a command: "7" in the boxes, "2" thirds.
    static Texts filled(StatKind kind) {
        return isPitcherStat(kind) ? Texts{"7", "2", "7"} : Texts{"7", "7"};
    }
    // A thirds list can't be empty, so cleared means "0" there, and "" in the boxes.
    static Texts cleared(StatKind kind) {
        return isPitcherStat(kind) ? Texts{"", "0", ""} : Texts{"", ""};
    }

    // Fills every calculator, then gives `kind` its own inputs.
    void prepare(StatKind kind, const Texts& own) {
        // This fills `kind` too, and the next line then overwrites it. With every calculator
        // filled, one that is cleared by mistake shows up as well as one that is missed.
        for (const auto& [other, calculator] : calculators()) setTextsOf(other, filled(other));
        setTextsOf(kind, own);
        form_->Panel1->setCaption(kPrevious);
    }

    // Every other calculator is cleared when the command's row lists it, and
    // untouched when not.
    void expectOthersCleared(StatKind kind) const {
        const std::vector<StatKind>& listed = calculators().at(kind).cleared;
        for (const auto& [other, calculator] : calculators()) {
            if (other == kind) continue;
            const bool isListed = std::find(listed.begin(), listed.end(), other) != listed.end();
            EXPECT_EQ(textsOf(other), isListed ? cleared(other) : filled(other))
                << calculator.controls.front();
        }
    }

    // Presses the button through its Qt widget, as a user would, so the focus moves as well. A
    // dialog that opens is modal and holds up this call until it is closed, so a ModalWatcher has
    // to be set up beforehand, and the results can be read right after.
    void clickButtonOf(StatKind kind) {
        QTest::mouseClick(qt::widgetOf((form_->*calculators().at(kind).button)), Qt::LeftButton);
    }

    TEdit& firstBoxOf(StatKind kind) const {
        return dynamic_cast<TEdit&>(control(calculators().at(kind).controls.front()));
    }
};

// The inputs are in the order of the row's controls; the caption is the exact panel text, trailing
// blanks included.
struct AnswerCase {
    const char* name;
    StatKind kind;
    Texts inputs;
    std::string caption;
};

class CalculateAnswer : public CalculateCommandTest,
                        public ::testing::WithParamInterface<AnswerCase> {};
// GoogleTest finds this by its argument type and prints the row's name instead of the bytes of the
// struct.
void PrintTo(const AnswerCase& row, std::ostream* out) { *out << row.name; }

TEST_P(CalculateAnswer, ShowsTheTextAsItIsAndClearsTheListedCalculators) {
    const AnswerCase& row = GetParam();
    prepare(row.kind, row.inputs);
    // Closes whatever dialog appears, so that an unexpected one fails the count below instead of
    // blocking the test.
    ModalWatcher watcher([](QWidget& modal) { modal.close(); });
    clickButtonOf(row.kind);
    // Leaves a moment for a dialog that might come up after the click has returned.
    QTest::qWait(20);
    EXPECT_EQ(watcher.seen(), 0) << "an answer brings up no dialog";
    EXPECT_EQ(form_->Panel1->Caption(), row.caption);
    EXPECT_EQ(textsOf(row.kind), row.inputs);
    expectOthersCleared(row.kind);
    EXPECT_EQ(focusedControl(*form_), form_->*calculators().at(row.kind).button);

    // The answer changed nothing that a second press reads.
    form_->Panel1->setCaption(kPrevious);
    clickButtonOf(row.kind);
    EXPECT_EQ(form_->Panel1->Caption(), row.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CalculateAnswer,
    ::testing::Values(AnswerCase{"WL_TrailingBlanksKept", WL, {"1", "2"}, ".333333         "},
                      AnswerCase{"BA", BA, {"4", "1"}, ".25"},
                      AnswerCase{"OBA", OBA, {"4", "1"}, ".25"},
                      AnswerCase{"SP", SP, {"3", "1"}, "0.33333          "},
                      AnswerCase{"ERA", ERA, {"7", "0", "3"}, "3.85714         "},
                      AnswerCase{"ERA_Thirds", ERA, {"2", "2", "1"}, "3.375"},
                      AnswerCase{"SO", SO, {"6", "1", "7"}, "9.94736         "},
                      AnswerCase{"BB", BB, {"9", "0", "4"}, "4.000"},
                      AnswerCase{"H_SparesTheWinningPercentage", H, {"1", "0", "2"}, "18.000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Serves both the error and the warning tests. The expected dialog text isn't here, because it
// depends on the calculator alone and comes from its table row.
struct FailureCase {
    const char* name;
    StatKind kind;
    Texts inputs;
};

class CalculateError : public CalculateCommandTest,
                       public ::testing::WithParamInterface<FailureCase> {};
void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

TEST_P(CalculateError, ClearsAndMovesTheFocusBeforeItsDialog) {
    const FailureCase& row = GetParam();
    const Calculator& calculator = calculators().at(row.kind);
    prepare(row.kind, row.inputs);
    // The watcher's callback runs while the click below is still waiting for the dialog. It stores
    // what it sees in these variables, and the checks follow once the dialog is gone.
    MessageSeen seen;
    Texts ownWhileOpen;
    std::string focusWhileOpen;
    std::vector<std::string> highlightWhileOpen;
    ModalWatcher watcher([&](QWidget& dialog) {
        seen = readMessage(dialog);
        ownWhileOpen = textsOf(row.kind);
        focusWhileOpen = focusedName(*form_);
        highlightWhileOpen = highlighted();
        // Help is pressed before OK, since OK closes the dialog. A missing button is passed over
        // here and reported by the comparison of seen.buttons.
        if (QPushButton* help = dialogButton(dialog, "HelpButton"))
            QTest::mouseClick(help, Qt::LeftButton);
        if (QPushButton* ok = dialogButton(dialog, "OKButton"))
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    clickButtonOf(row.kind);

    EXPECT_EQ(watcher.seen(), 1);
    EXPECT_EQ(seen.caption, "Error");
    EXPECT_EQ(seen.text, calculator.error);
    EXPECT_EQ(seen.buttons, kOkHelp);
    // The boxes are already empty and the focus has already moved while the dialog is open; for a
    // warning both are the other way round.
    EXPECT_EQ(ownWhileOpen, cleared(row.kind));
    EXPECT_EQ(focusWhileOpen, calculator.controls.front());
    EXPECT_EQ(highlightWhileOpen, Texts{calculator.controls.front()});

    EXPECT_EQ(textsOf(row.kind), cleared(row.kind));
    expectOthersCleared(row.kind);
    EXPECT_EQ(form_->Panel1->Caption(), kPrevious);
    // The focus comes back to the form only after the dialog has gone and the window is active
    // again, so it is waited for.
    EXPECT_TRUE(waitUntil([&] { return firstBoxOf(row.kind).Focused(); }));
    EXPECT_EQ(highlighted(), Texts{calculator.controls.front()});
    ASSERT_TRUE(waitUntil([&] { return !viewer_.requests().empty(); }));
    EXPECT_EQ(viewer_.requests(), Texts{"context 20 BBHELP.HLP"});
}

// Inputs that can't be calculated at all. "abc" with "0" has no positive box either, yet the error
// wins over the warning. 99999999999 doesn't fit a 32-bit integer, whose largest value is
// 2147483647. Zero at-bats or zero innings would mean a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Commands, CalculateError,
    ::testing::Values(FailureCase{"WL_Empty", WL, {"", ""}},
                      FailureCase{"WL_WinsNoNumberBeatsTheRule", WL, {"abc", "0"}},
                      FailureCase{"BA_Empty", BA, {"", ""}},
                      FailureCase{"OBA_Overflow", OBA, {"1", "99999999999"}},
                      FailureCase{"SP_ZeroAtBats", SP, {"0", "3"}},
                      FailureCase{"ERA_ThirdsBackToZero", ERA, {"abc", "2", "3"}},
                      FailureCase{"SO_Empty", SO, {"", "1", ""}},
                      FailureCase{"BB_NoInnings", BB, {"0", "0", "4"}},
                      FailureCase{"H_Empty", H, {"", "2", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the rows of the error tests' type, so the PrintTo above serves here too.
class CalculateWarning : public CalculateCommandTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CalculateWarning, ShowsItsDialogFirstAndMovesTheFocusAfter) {
    const FailureCase& row = GetParam();
    const Calculator& calculator = calculators().at(row.kind);
    prepare(row.kind, row.inputs);
    MessageSeen seen;
    std::string focusWhileOpen;
    Texts ownWhileOpen;
    ModalWatcher watcher([&](QWidget& dialog) {
        seen = readMessage(dialog);
        focusWhileOpen = focusedName(*form_);
        ownWhileOpen = textsOf(row.kind);
        // F1 and Escape do by keyboard what the error test does with clicks on Help and OK. F1 has
        // to come first, as Escape closes the dialog.
        pressIn(dialog, Qt::Key_F1);
        pressIn(dialog, Qt::Key_Escape);
    });
    clickButtonOf(row.kind);

    EXPECT_EQ(watcher.seen(), 1);
    EXPECT_EQ(seen.caption, "Warning");
    EXPECT_EQ(seen.text, calculator.warning);
    EXPECT_EQ(seen.buttons, kOkHelp);
    // The button has the focus from the click, and keeps it until the dialog is closed.
    EXPECT_EQ(focusWhileOpen, (form_->*calculator.button)->Name()) << "the focus moves after";
    EXPECT_EQ(ownWhileOpen, row.inputs);

    EXPECT_EQ(textsOf(row.kind), row.inputs) << "the boxes keep what broke the rule";
    expectOthersCleared(row.kind);
    EXPECT_EQ(form_->Panel1->Caption(), kPrevious);
    TEdit& first = firstBoxOf(row.kind);
    ASSERT_TRUE(waitUntil([&] { return first.Focused(); }));
    EXPECT_EQ(first.SelStart(), 0);
    // The whole text is selected, so that typing replaces the value that broke the rule: for "3"
    // the length is 1.
    EXPECT_EQ(first.SelLength(), static_cast<int>(row.inputs.front().size()));
    EXPECT_EQ(highlighted(), Texts{calculator.controls.front()});
    ASSERT_TRUE(waitUntil([&] { return !viewer_.requests().empty(); }));
    EXPECT_EQ(viewer_.requests(), Texts{"context 20 BBHELP.HLP"});
}

// These inputs are numbers that break a calculator's rule: no positive box, 4 hits in 3 at-bats, 2
// times reached in 1 appearance. Only the three calculators with a warning text in the table have
// a row.
INSTANTIATE_TEST_SUITE_P(Commands, CalculateWarning,
                         ::testing::Values(FailureCase{"WL_NoPositiveBox", WL, {"0", "0"}},
                                           FailureCase{"BA_MoreHitsThanAtBats", BA, {"3", "4"}},
                                           FailureCase{
                                               "OBA_ReachedMoreThanAppeared", OBA, {"1", "2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A calculator that another command has cleared gives its error when its own
// button is pressed before anything is typed.
TEST_F(CalculateCommandTest, ClearedCalculatorGivesItsErrorNextAndTheAnswerStays) {
    setTextsOf(WL, {"2", "1"});
    clickButtonOf(WL);
    // Two wins in three games, cut after six digits rather than rounded to .666667.
    ASSERT_EQ(form_->Panel1->Caption(), ".666666         ");
    // Filled after the first click, because that click clears the ERA boxes as well.
    setTextsOf(ERA, {"9", "2", "4"});
    MessageSeen seen;
    ModalWatcher watcher([&](QWidget& dialog) {
        seen = readMessage(dialog);
        pressIn(dialog, Qt::Key_Return);
    });
    // Its boxes are empty since the WL button was pressed, so this gives the error and, in turn,
    // clears WL and ERA.
    clickButtonOf(BA);
    EXPECT_EQ(seen.text, calculators().at(BA).error);
    EXPECT_EQ(textsOf(WL), cleared(WL));
    EXPECT_EQ(textsOf(ERA), cleared(ERA)) << "the thirds list is back at 0";
    EXPECT_EQ(form_->Panel1->Caption(), ".666666         ")
        << "still the answer of a calculator that has just been cleared";
}

}  // namespace
}  // namespace tallymere::window_test
