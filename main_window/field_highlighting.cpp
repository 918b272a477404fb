// The highlight of the edit box with the focus.
#include "main_window/form1.h"
#include "platform/contract/exceptions.h"

namespace tallymere {

void TForm1::WinsEditEnter(TObject* Sender) { checkedCast<TEdit>(Sender).setColor(clAqua); }

void TForm1::WinsEditExit(TObject* Sender) { checkedCast<TEdit>(Sender).setColor(clWindow); }

}  // namespace tallymere
