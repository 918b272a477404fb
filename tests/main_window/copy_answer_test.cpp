// Ctrl+C and Ctrl+Insert in the running window: they copy the status panel's answer without
// its padding blanks from any control, except an edit box with selected text, which copies
// its selection; with no answer shown they copy nothing.
#include <QClipboard>
#include <QGuiApplication>
#include <string>

#include "tests/support/qt_widget.h"
#include "tests/main_window/window_session.h"

namespace tallymere::window_test {
namespace {

const QString kUntouched = "on the clipboard before";

class CopyAnswerTest : public WindowSession {
  protected:
    static QString clipboard() { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }
    static void resetClipboard() {
        QGuiApplication::clipboard()->setText(kUntouched, QClipboard::Clipboard);
    }

    // The winning percentage of one win and two losses: ".333333" and nine blanks.
    void calculateAThird() {
        form_->WinsEdit->setText("1");
        form_->LossesEdit->setText("2");
        QTest::mouseClick(qt::widgetOf(form_->WLBtn), Qt::LeftButton);
        ASSERT_EQ(form_->Panel1->Caption(), ".333333         ");
    }

    // Which of the two keys copies, from the control that has the focus.
    void expectCopied(TControl* focus, const QString& expected, const char* what) {
        for (const auto& [key, name] :
             {std::pair{Qt::Key_C, "Ctrl+C"}, std::pair{Qt::Key_Insert, "Ctrl+Insert"}}) {
            resetClipboard();
            focus->SetFocus();
            press(key, Qt::ControlModifier);
            EXPECT_EQ(clipboard().toStdString(), expected.toStdString()) << name << " " << what;
        }
    }
};

TEST_F(CopyAnswerTest, CopiesTheAnswerWithoutItsBlanksFromAnyControl) {
    calculateAThird();
    expectCopied(form_->WLBtn, ".333333", "on the button pressed");
    expectCopied(form_->ERATcb, ".333333", "on a thirds list");
    expectCopied(form_->BitBtn1, ".333333", "on the Close button");
    // An edit box that the program enters has its text selected; an empty one has none.
    expectCopied(form_->HsEdit, ".333333", "in an empty edit box");
}

TEST_F(CopyAnswerTest, AnEditBoxWithSelectedTextCopiesItsSelection) {
    calculateAThird();
    form_->BAABEdit->setText("8399");
    expectCopied(form_->BAABEdit, "8399", "in a box whose text is selected");

    // A click places the caret and selects nothing: the answer again.
    resetClipboard();
    QTest::mouseClick(qt::widgetOf(form_->BAABEdit), Qt::LeftButton, {}, QPoint(4, 10));
    ASSERT_EQ(form_->BAABEdit->SelLength(), 0);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().toStdString(), ".333333");
}

TEST_F(CopyAnswerTest, NothingIsCopiedWhileThePanelIsEmpty) {
    ASSERT_EQ(form_->Panel1->Caption(), "");
    expectCopied(form_->WLBtn, kUntouched, "before any answer");
    expectCopied(form_->HsEdit, kUntouched, "in an empty edit box before any answer");
}

TEST_F(CopyAnswerTest, OtherModifiersCopyNothing) {
    calculateAThird();
    resetClipboard();
    form_->WLBtn->SetFocus();
    press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(clipboard(), kUntouched);
}

}  // namespace
}  // namespace tallymere::window_test
