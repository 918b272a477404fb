#include "main_window/form1.h"

#include "main_window/calculators.h"
#include "platform/application.h"
#include "platform/regional_settings.h"

namespace tallymere {

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    loadLayout("Form1", "TForm1",
               {
                   field("Panel1", Panel1),
                   field("BitBtn1", BitBtn1),
                   field("WinsEdit", WinsEdit),
                   field("LossesEdit", LossesEdit),
                   field("WLBtn", WLBtn),
                   field("Label1", Label1),
                   field("Label2", Label2),
                   field("Label3", Label3),
                   field("Label4", Label4),
                   field("Label5", Label5),
                   field("BAABEdit", BAABEdit),
                   field("BAHitsEdit", BAHitsEdit),
                   field("BABtn", BABtn),
                   field("OBABtn", OBABtn),
                   field("SPBtn", SPBtn),
                   field("Label6", Label6),
                   field("Label7", Label7),
                   field("Label8", Label8),
                   field("Label9", Label9),
                   field("PAEdit", PAEdit),
                   field("RBEdit", RBEdit),
                   field("SPABEdit", SPABEdit),
                   field("TBEdit", TBEdit),
                   field("Label10", Label10),
                   field("Label11", Label11),
                   field("Label12", Label12),
                   field("Label13", Label13),
                   field("Label14", Label14),
                   field("Label15", Label15),
                   field("Label16", Label16),
                   field("Label17", Label17),
                   field("ERAFIEdit", ERAFIEdit),
                   field("ERsEdit", ERsEdit),
                   field("SOFIEdit", SOFIEdit),
                   field("SOsEdit", SOsEdit),
                   field("BBFIEdit", BBFIEdit),
                   field("BBsEdit", BBsEdit),
                   field("HFIEdit", HFIEdit),
                   field("HsEdit", HsEdit),
                   field("ERABtn", ERABtn),
                   field("SOBtn", SOBtn),
                   field("BBBtn", BBBtn),
                   field("HBtn", HBtn),
                   field("ERATcb", ERATcb),
                   field("SOTcb", SOTcb),
                   field("BBTcb", BBTcb),
                   field("HTcb", HTcb),
                   field("Label18", Label18),
                   field("Label19", Label19),
                   field("Label20", Label20),
                   field("Label21", Label21),
                   field("Label22", Label22),
                   field("PopupMenu1", PopupMenu1),
                   field("Sesame1", Sesame1),
                   field("Prediction1", Prediction1),
                   field("Label23", Label23),
                   field("Label24", Label24),
                   field("Label25", Label25),
                   field("Label26", Label26),
                   field("Label27", Label27),
                   field("Label28", Label28),
                   field("Label29", Label29),
                   field("Label30", Label30),
                   field("Label31", Label31),
                   field("Label32", Label32),
                   field("Label33", Label33),
                   handler("WLBtnClick", &TForm1::WLBtnClick),
                   handler("BABtnClick", &TForm1::BABtnClick),
                   handler("OBABtnClick", &TForm1::OBABtnClick),
                   handler("SPBtnClick", &TForm1::SPBtnClick),
                   handler("ERABtnClick", &TForm1::ERABtnClick),
                   handler("FormCreate", &TForm1::FormCreate),
                   handler("SOBtnClick", &TForm1::SOBtnClick),
                   handler("BBBtnClick", &TForm1::BBBtnClick),
                   handler("HBtnClick", &TForm1::HBtnClick),
                   handler("Prediction1Click", &TForm1::Prediction1Click),
                   handler("BitBtn1Click", &TForm1::BitBtn1Click),
                   handler("WinsEditEnter", &TForm1::WinsEditEnter),
                   handler("WinsEditExit", &TForm1::WinsEditExit),
               });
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
