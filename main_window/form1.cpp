#include "main_window/form1.h"

#include "main_window/calculators.h"
#include "platform/model/application.h"
#include "platform/model/regional_settings.h"
#include "system/translation.h"

namespace tallymere {

TForm1* Form1 = nullptr;

namespace {

// The help file in the user's language: BBHELP.HLP in English, BBHELP.LANG.HLP beside it for
// each language the program speaks (the pseudo-language tests the window, not the help).
std::string helpFileName() {
    const std::string& language = currentLanguage();
    if (language.empty() || language == kPseudoLanguage) return "BBHELP.HLP";
    return "BBHELP." + language + ".HLP";
}

}  // namespace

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

void TForm1::languageChanged() {
    nameInputsForAssistiveTools(*this);
    if (Application != nullptr) Application->setHelpFile(helpFileName());
}

void TForm1::FormCreate(TObject*) {
    for (TComboBox* thirds : {ERATcb, SOTcb, BBTcb, HTcb}) thirds->setItemIndex(0);
    Application->setHelpFile(helpFileName());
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
