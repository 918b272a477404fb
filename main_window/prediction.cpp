#include "main_window/form1.h"

namespace tallymere {

void TForm1::Prediction1Click(TObject*) {}

}  // namespace tallymere
