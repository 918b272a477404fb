// A page of one form whose buttons fail: the page's tests throw through the event dispatch
// with them, as a handler of the program would if it failed, once from a handler and once from
// the Help of a dialog it opens.
#include <memory>
#include <stdexcept>

#include "platform/model/application.h"
#include "platform/model/bit_btn.h"
#include "platform/model/form.h"
#include "platform/model/message_dialog.h"

namespace tallymere {
namespace {

TBitBtn* addButton(TForm& form, const char* name, int left) {
    auto* button = new TBitBtn(&form);
    button->setName(name);
    button->setCaption(name);
    button->setParent(&form);
    button->setBounds(left, 10, 75, 25);
    return button;
}

}  // namespace
}  // namespace tallymere

int main(int argc, char** argv) {
    using namespace tallymere;
    static TApplication application(argc, argv);
    application.setTitle("Throwing");
    auto* form = new TForm(&application);
    form->setName("Form1");
    form->setCaption("Throwing");
    form->setClientWidth(180);
    form->setClientHeight(50);
    addButton(*form, "Fail", 10)->setOnClick([](TObject*) {
        throw std::runtime_error("Planned failure");
    });
    // A dialog whose Help fails: the error comes out once the dialog is gone.
    addButton(*form, "Ask", 95)->setOnClick([](TObject*) {
        MessageDlg("Ask for help", DialogKind::Warning, DialogButton::OK | DialogButton::Help,
                   7, [](int) { throw std::runtime_error("No help today"); });
    });
    form->Show();
    application.Run();
    return 0;
}
