#pragma once

namespace tallymere {

// What a control last told its native window of one property, so that it tells
// the window only what changes. Windows are told apart by the control's count of
// the windows it has made: a window made anew has been told nothing yet.
template <class T>
class Pushed {
  public:
    // True when window number `window` has not been told `value`; from now on it
    // counts as told.
    bool needs(const T& value, unsigned window) {
        if (window_ == window && value_ == value) return false;
        value_ = value;
        window_ = window;
        return true;
    }

  private:
    T value_{};
    unsigned window_ = 0;  // 0: no window has been told
};

}  // namespace tallymere
