#pragma once

#include "engine/number_text.h"

namespace tallymere {

// Pins the decimal separator for the length of a test and restores the one before it.
class SeparatorGuard {
  public:
    explicit SeparatorGuard(char separator) : saved_(decimalSeparator()) {
        setDecimalSeparator(separator);
    }
    ~SeparatorGuard() { setDecimalSeparator(saved_); }
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;

  private:
    char saved_;
};

}  // namespace tallymere
