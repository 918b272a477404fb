#pragma once

#include <cstdint>

namespace tallymere {

// A small, fixed pseudo-random sequence of 64-bit numbers, so that failures repeat.
class Sequence {
  public:
    explicit Sequence(std::uint64_t seed = 0x2545F4914F6CDD1Du) : state_(seed) {}
    std::uint64_t next() {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return state_ ^ (state_ >> 29);
    }

  private:
    std::uint64_t state_;
};

}  // namespace tallymere
