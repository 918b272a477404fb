// A page of one form whose button fails: the page's tests throw through the event dispatch
// with it, as a handler of the program would if it failed.
#include <memory>
#include <stdexcept>

#include "platform/model/application.h"
#include "platform/model/bit_btn.h"
#include "platform/model/form.h"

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
    form->Show();
    application.Run();
    return 0;
}
