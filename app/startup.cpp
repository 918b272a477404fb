#include "app/startup.h"

#include "app/post.h"
#include "engine/number_text.h"
#include "main_window/form1.h"
#include "platform/regional_settings.h"

namespace tallymere {

void startUp(TApplication& application) {
    application.setTitle("Tallymere");
    application.CreateForm(Form1);
    application.CreateForm(Postf);
}

void followDecimalSeparator(TApplication& application) {
    setDecimalSeparator(systemDecimalSeparator());
    application.setOnSettingChange([] { setDecimalSeparator(systemDecimalSeparator()); });
}

}  // namespace tallymere
