#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/contract/backend.h"
#include "platform/model/component.h"

namespace tallymere {

class HelpLink;
class TForm;

// The program as a whole: its title, help file and icon, the forms it owns
// (the first one created is the main form), the message loop that runs until
// the main form closes, help requests, and the default error report for any
// error that escapes an event handler. One per process, reached through
// `Application` while it exists. A request from the system to end the process
// ends the message loop as closing the main form does.
class TApplication : public TComponent, private ApplicationEvents {
  public:
    // Connects to the window system (through the backend) with argc and argv.
    TApplication(int& argc, char** argv);
    ~TApplication() override;  // destroys the forms, then releases the help viewer

    const std::string& Title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& HelpFile() const { return helpFile_; }
    void setHelpFile(std::string file) { helpFile_ = std::move(file); }

    // Creates a form owned by the application; the first becomes the main form.
    template <class T>
    void CreateForm(T*& reference) {
        reference = new T(this);
        if (mainForm_ == nullptr) mainForm_ = reference;
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and handles events until the application ends.
    void Run();
    // Ends the message loop once the events already waiting are handled.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Shows topic `context` of the help file: the active form's own, if it has
    // one, else the application's. False when there is no file or context.
    bool HelpContext(int context);
    // The viewer program help requests start; empty means the one beside the
    // running program. Releases a viewer already started.
    void setHelpViewerProgram(std::string program);
    bool helpViewerOpen() const;
    // Tells the help viewer the program no longer needs it.
    void releaseHelp();

    // Reports an error that escaped a handler: through OnException when one is
    // set, else in the default error report.
    void HandleException(std::string_view message);
    // The default error report: a message box captioned with the title.
    void ShowException(std::string_view message);
    void setOnException(std::function<void(std::string_view message)> handler) {
        onException_ = std::move(handler);
    }

    // Called when the system reports changed regional settings.
    void setOnSettingChange(std::function<void()> handler) {
        onSettingChange_ = std::move(handler);
    }

  private:
    void settingsChanged() override;
    void screenChanged() override;
    void endRequested() override;
    HelpLink& helpLink();

    std::string title_;
    std::string helpFile_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::string helpViewerProgram_;
    std::unique_ptr<HelpLink> helpLink_;
    std::function<void(std::string_view)> onException_;
    std::function<void()> onSettingChange_;
    ErrorHook previousErrorHook_;
    std::unique_ptr<ApplicationPeer> peer_;
};

extern TApplication* Application;

}  // namespace tallymere
