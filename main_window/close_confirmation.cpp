// The Close button: it asks before the program ends.
#include "main_window/form1.h"
#include "platform/model/beep.h"
#include "platform/model/message_dialog.h"
#include "system/translation.h"

namespace tallymere {

void TForm1::BitBtn1Click(TObject*) {
    constexpr unsigned plainBeep = 0;
    MessageBeep(plainBeep);
    const TModalResult answer =
        MessageDlg(translate("   Do you really want to\r\nclose \"Tallymere\"?"),
                   DialogKind::Confirmation, DialogButton::Yes | DialogButton::No, 0, {});
    if (answer == mrYes) Close();
}

}  // namespace tallymere
