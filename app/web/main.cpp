// The program in the page. The browser runs the event loop, so main() only starts the program:
// the application object outlives main() (the page's runtime stays alive after it returns),
// and every event afterwards comes from the page.
#include "app/startup.h"
#include "help_viewer/web/panel_window.h"
#include "platform/model/application.h"
#include "platform/model/form.h"
#include "system/language.h"

int main(int argc, char** argv) {
    tallymere::useUserLanguage();
    // The browser's languages may change while the page is open; the window follows them.
    tallymere::watchUserLanguages([] {
        tallymere::useUserLanguage();
        tallymere::followLanguageInEveryForm();
    });
    tallymere::useHelpPanel();
    static tallymere::TApplication application(argc, argv);
    return tallymere::startUpAndRun(application);
}
