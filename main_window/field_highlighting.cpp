#include "main_window/form1.h"

namespace tallymere {

void TForm1::WinsEditEnter(TObject*) {}
void TForm1::WinsEditExit(TObject*) {}
void TForm1::BitBtn1Click(TObject*) {}

}  // namespace tallymere
