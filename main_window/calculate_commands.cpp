#include "main_window/form1.h"

namespace tallymere {

void TForm1::WLBtnClick(TObject*) {}
void TForm1::BABtnClick(TObject*) {}
void TForm1::OBABtnClick(TObject*) {}
void TForm1::SPBtnClick(TObject*) {}
void TForm1::ERABtnClick(TObject*) {}
void TForm1::SOBtnClick(TObject*) {}
void TForm1::BBBtnClick(TObject*) {}
void TForm1::HBtnClick(TObject*) {}

}  // namespace tallymere
