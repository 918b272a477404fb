// The cases on the recording backend: input goes in through the events objects of its peers,
// as its rules for keys and clicks deliver it, and everything happens before the call returns.
#include "platform/model/form.h"
#include "tests/conformance/driver.h"
#include "tests/support/recording_backend.h"

namespace tallymere::conformance {
namespace {

class RecordingDriver final : public Driver {
  public:
    void setUp() override { recording::reset(); }
    // The backend starts no viewer: any file that exists stands for its program.
    std::string helpViewer() override { return TALLYMERE_CONFORMANCE_CASES; }

    void run(const std::function<bool()>& step) override {
        recording::whileIdle(step);
        while (step()) {
        }
        recording::whileIdle(nullptr);
    }
    bool waits() const override { return false; }

    void pressKey(int virtualKey, int shift) override { recording::pressKey(virtualKey, shift); }
    void type(std::string_view text) override { recording::type(text); }
    void click(TControl& control) override {
        if (recording::Window* window = recording::activeWindow()->find(control.Name()))
            recording::click(*window);
    }
    void closeByTitleBar(TForm& form) override {
        if (recording::Window* window = recording::findForm(form.Name()))
            recording::closeByTitleBar(*window);
    }

    std::string clipboard() override { return recording::clipboard(); }
    std::vector<std::string> helpRequests() override { return recording::helpRequests(); }
};

}  // namespace

Driver& driver() {
    static RecordingDriver recordingDriver;
    return recordingDriver;
}

}  // namespace tallymere::conformance
