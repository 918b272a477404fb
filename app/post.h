#pragma once

#include "platform/bit_btn.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/panel.h"

namespace tallymere {

// The postseason prediction dialog: two fixed lines and an OK button. Created
// hidden at start-up and shown modally from the main window's hidden menu.
class TPostf : public TForm {
  public:
    explicit TPostf(TComponent* owner);

    TPanel* Panel1 = nullptr;
    TBitBtn* OKButton = nullptr;
    TLabel* Pred = nullptr;
    TLabel* Version = nullptr;
};

extern TPostf* Postf;

}  // namespace tallymere
