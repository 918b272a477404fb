#pragma once

#include "engine/calc_options.h"
#include "platform/bit_btn.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/menus.h"
#include "platform/panel.h"

namespace tallymere {

// The calculator window: eight calculators in two columns and the status panel
// that shows the last answer. Its components come from its stored layout,
// Form1.layout; the fields below are bound to them by name.
class TForm1 : public TForm {
  public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    // What this window's calculations use: the decimal separator of the
    // regional settings, read when the window is made and again whenever the
    // system reports that they changed.
    const CalcOptions& calcOptions() const { return calcOptions_; }

    TPanel* Panel1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TEdit* WinsEdit = nullptr;
    TEdit* LossesEdit = nullptr;
    TBitBtn* WLBtn = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TEdit* BAABEdit = nullptr;
    TEdit* BAHitsEdit = nullptr;
    TBitBtn* BABtn = nullptr;
    TBitBtn* OBABtn = nullptr;
    TBitBtn* SPBtn = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TEdit* PAEdit = nullptr;
    TEdit* RBEdit = nullptr;
    TEdit* SPABEdit = nullptr;
    TEdit* TBEdit = nullptr;
    TLabel* Label10 = nullptr;
    TLabel* Label11 = nullptr;
    TLabel* Label12 = nullptr;
    TLabel* Label13 = nullptr;
    TLabel* Label14 = nullptr;
    TLabel* Label15 = nullptr;
    TLabel* Label16 = nullptr;
    TLabel* Label17 = nullptr;
    TEdit* ERAFIEdit = nullptr;
    TEdit* ERsEdit = nullptr;
    TEdit* SOFIEdit = nullptr;
    TEdit* SOsEdit = nullptr;
    TEdit* BBFIEdit = nullptr;
    TEdit* BBsEdit = nullptr;
    TEdit* HFIEdit = nullptr;
    TEdit* HsEdit = nullptr;
    TBitBtn* ERABtn = nullptr;
    TBitBtn* SOBtn = nullptr;
    TBitBtn* BBBtn = nullptr;
    TBitBtn* HBtn = nullptr;
    TComboBox* ERATcb = nullptr;
    TComboBox* SOTcb = nullptr;
    TComboBox* BBTcb = nullptr;
    TComboBox* HTcb = nullptr;
    TLabel* Label18 = nullptr;
    TLabel* Label19 = nullptr;
    TLabel* Label20 = nullptr;
    TLabel* Label21 = nullptr;
    TLabel* Label22 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Sesame1 = nullptr;
    TMenuItem* Prediction1 = nullptr;
    TLabel* Label23 = nullptr;
    TLabel* Label24 = nullptr;
    TLabel* Label25 = nullptr;
    TLabel* Label26 = nullptr;
    TLabel* Label27 = nullptr;
    TLabel* Label28 = nullptr;
    TLabel* Label29 = nullptr;
    TLabel* Label30 = nullptr;
    TLabel* Label31 = nullptr;
    TLabel* Label32 = nullptr;
    TLabel* Label33 = nullptr;

    void WLBtnClick(TObject* Sender);
    void BABtnClick(TObject* Sender);
    void OBABtnClick(TObject* Sender);
    void SPBtnClick(TObject* Sender);
    void ERABtnClick(TObject* Sender);
    void FormCreate(TObject* Sender);
    void SOBtnClick(TObject* Sender);
    void BBBtnClick(TObject* Sender);
    void HBtnClick(TObject* Sender);
    void Prediction1Click(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void WinsEditEnter(TObject* Sender);
    void WinsEditExit(TObject* Sender);

  private:
    CalcOptions calcOptions_;
};

extern TForm1* Form1;

}  // namespace tallymere
