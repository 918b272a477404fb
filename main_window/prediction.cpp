// The hidden prediction command of the window's popup menu.
#include "main_window/form1.h"
#include "platform/model/application.h"

namespace tallymere {

// The prediction dialog belongs to the application, which creates it after
// this window; it is found by its name, so that the window need not know the
// dialog's class.
void TForm1::Prediction1Click(TObject*) {
    if (Application == nullptr) return;
    if (auto* dialog = dynamic_cast<TForm*>(Application->FindComponent("Postf")))
        dialog->ShowModal();
}

}  // namespace tallymere
