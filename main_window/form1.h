#pragma once

#include "engine/calc_options.h"
#include "main_window/form1_layout.h"

namespace tallymere {

// The calculator window: eight calculators in two columns and the status panel
// that shows the last answer. Its components come from its stored layout,
// Form1.layout, which also gives their fields (TForm1Layout, written from the
// layout at build time); the handlers the layout names are declared here.
class TForm1 : public TForm1Layout {
  public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    // What this window's calculations use: the decimal separator of the
    // regional settings, read when the window is made and again whenever the
    // system reports that they changed.
    const CalcOptions& calcOptions() const { return calcOptions_; }

    // The handlers Form1.layout binds its events to, by these names.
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

  protected:
    // The names told to assistive tools and the help file follow the language too.
    void languageChanged() override;

  private:
    CalcOptions calcOptions_;
};

extern TForm1* Form1;

}  // namespace tallymere
