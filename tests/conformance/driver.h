#pragma once

// What the cases of cases.txt need from a backend: the user's input as that backend's window
// system delivers it, and the few things a user sees that the model does not hold (the
// clipboard, the help viewer). Each backend's driver defines one and returns it from driver();
// the cases read everything else from the model's components.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tallymere {

class TControl;
class TForm;

namespace conformance {

class Driver {
  public:
    virtual ~Driver() = default;

    // Called before the program of each case is made, and after it is destroyed.
    virtual void setUp() {}
    virtual void tearDown() {}
    // The help viewer program the case's application starts; empty for the backend's own.
    virtual std::string helpViewer() { return {}; }

    // Calls `step` from the backend's event loop, one call at a time, until it returns false;
    // a modal window that a step opens runs its own loop, from which the calls go on.
    virtual void run(const std::function<bool()>& step) = 0;
    // False while the window system still has input or activation to deliver: a step acts
    // or looks only once it is true.
    virtual bool settled() { return true; }
    // Whether a look that does not hold yet may hold later (events arrive from the system);
    // a backend that delivers everything at once fails it at the first look.
    virtual bool waits() const { return true; }

    // A key with the scShift, scCtrl and scAlt modifiers, to the focused control.
    virtual void pressKey(int virtualKey, int shift) = 0;
    // Characters, as the keyboard types them, to the focused control.
    virtual void type(std::string_view text) = 0;
    // A click with the mouse's first button in the middle of the control.
    virtual void click(TControl& control) = 0;
    // Closes the window by its title bar's close box.
    virtual void closeByTitleBar(TForm& form) = 0;

    // The text on the clipboard, empty when nothing was put there during the case.
    virtual std::string clipboard() = 0;
    // Every request the help viewer received during the case, in order.
    virtual std::vector<std::string> helpRequests() = 0;
};

Driver& driver();

}  // namespace conformance
}  // namespace tallymere
