#include "app/startup.h"

#include "app/post.h"
#include "main_window/form1.h"

namespace tallymere {

void startUp(TApplication& application) {
    application.setTitle("Tallymere");
    application.CreateForm(Form1);
    application.CreateForm(Postf);
}

}  // namespace tallymere
