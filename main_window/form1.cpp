#include "main_window/form1.h"

#include "main_window/calculators.h"
#include "platform/model/application.h"
#include "platform/model/regional_settings.h"

namespace tallymere {

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* owner) : TForm1Layout(owner) {
    loadStoredLayout(*this);
    nameInputsForAssistiveTools(*this);
    // Ctrl+C and Ctrl+Insert take the answer elsewhere, without the blanks that pad it.
    setCopyText([this] {
        std::string answer = Panel1->Caption();
        answer.erase(answer.find_last_not_of(' ') + 1);
        return answer;
    });

    calcOptions_.decimalSeparator = systemDecimalSeparator();
    if (Application != nullptr) {
        Application->setOnSettingChange(
            [this] { calcOptions_.decimalSeparator = systemDecimalSeparator(); });
    }
}

TForm1::~TForm1() {
    if (Application != nullptr) Application->setOnSettingChange(nullptr);
}

void TForm1::FormCreate(TObject*) {
    for (TComboBox* thirds : {ERATcb, SOTcb, BBTcb, HTcb}) thirds->setItemIndex(0);
    Application->setHelpFile("BBHELP.HLP");
    // Each limit raises a range error when negative, which leaves the rest
    // undone; the stored sizes never are.
    Constraints().setMaxWidth(Width());
    Constraints().setMaxHeight(Height());
    Constraints().setMinWidth(Width());
    Constraints().setMinHeight(Height());
    Font().setName("MS Sans Serif");
    setScaled(true);
    setAutoScroll(false);
}

}  // namespace tallymere
