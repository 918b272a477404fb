#include "platform/model/application.h"

#include "platform/model/embedded_files.h"
#include "platform/model/form.h"
#include "platform/model/help_link.h"
#include "platform/contract/image.h"
#include "platform/model/message_dialog.h"

namespace tallymere {

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
    peer_ = createApplicationPeer(argc, argv, *this);
    if (const auto icon = embeddedFile("icons/MAINICON.xpm")) peer_->setIcon(readXpm(*icon));
    // Errors escaping the components' event handlers come to the report.
    previousErrorHook_ =
        setErrorHook([this](std::string_view message) { HandleException(message); });
    Application = this;
}

TApplication::~TApplication() {
    destroyComponents();
    mainForm_ = nullptr;
    releaseHelp();
    helpLink_.reset();
    setErrorHook(std::move(previousErrorHook_));
    if (Application == this) Application = nullptr;
    peer_.reset();
}

void TApplication::settingsChanged() {
    if (onSettingChange_) dispatchEvent([this](TObject*) { onSettingChange_(); }, this);
}

// Each form takes the layout of the screen's class, which may have changed with its size.
void TApplication::screenChanged() {
    dispatchEvent([](TObject*) { followScreenClassInEveryForm(); }, this);
}

void TApplication::endRequested() { Terminate(); }

void TApplication::Run() {
    if (mainForm_ != nullptr && !terminated_) mainForm_->Show();
    if (!terminated_) peer_->run();
    terminated_ = true;
}

void TApplication::Terminate() {
    terminated_ = true;
    peer_->quit();
}

HelpLink& TApplication::helpLink() {
    if (!helpLink_) helpLink_ = std::make_unique<HelpLink>(helpViewerProgram_);
    return *helpLink_;
}

bool TApplication::HelpContext(int context) {
    std::string file = helpFile_;
    if (const TForm* form = activeForm(); form != nullptr && !form->HelpFile().empty())
        file = form->HelpFile();
    if (file.empty() || context == 0) return false;
    helpLink().showContext(file, context);
    return true;
}

void TApplication::setHelpViewerProgram(std::string program) {
    releaseHelp();
    helpLink_.reset();
    helpViewerProgram_ = std::move(program);
}

bool TApplication::helpViewerOpen() const { return helpLink_ && helpLink_->isViewerOpen(); }

void TApplication::releaseHelp() {
    // A link that was never made has started no viewer, but the release is
    // still sent through it, so that every end of the program releases.
    helpLink().release();
}

void TApplication::HandleException(std::string_view message) {
    if (onException_)
        onException_(message);
    else
        ShowException(message);
}

void TApplication::ShowException(std::string_view message) {
    MessageDlg(errorReportText(message), DialogKind::Error, DialogButton::OK, 0, {}, title_);
}

}  // namespace tallymere
