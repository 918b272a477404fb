// The highlight of the edit box with the focus, and the Close button.
#include "main_window/form1.h"
#include "platform/beep.h"
#include "platform/exceptions.h"
#include "platform/message_dialog.h"

namespace tallymere {

void TForm1::WinsEditEnter(TObject* Sender) { checkedCast<TEdit>(Sender).setColor(clAqua); }

void TForm1::WinsEditExit(TObject* Sender) { checkedCast<TEdit>(Sender).setColor(clWindow); }

void TForm1::BitBtn1Click(TObject*) {
    constexpr unsigned plainBeep = 0;
    MessageBeep(plainBeep);
    const TModalResult answer =
        MessageDlg("   Do you really want to\r\nclose \"Tallymere\"?", DialogKind::Confirmation,
                   DialogButton::Yes | DialogButton::No, 0, {});
    if (answer == mrYes) Close();
}

}  // namespace tallymere
