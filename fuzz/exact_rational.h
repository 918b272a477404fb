#pragma once

#include <compare>
#include <cstdint>
#include <vector>

// Exact arithmetic for the engine fuzz target's reference model: unsigned integers of any size
// and the rounding of a fraction of two of them to a 64-bit significand. Written for clarity, not
// speed, and independent of the engine's own extended-precision code.
namespace tallymere::reference {

__extension__ using Unsigned128 = unsigned __int128;

// An unsigned integer of any size.
class Natural {
  public:
    explicit Natural(Unsigned128 value);

    void multiply(std::uint64_t factor);
    void shiftLeft(int bits);
    void shiftRightOne();
    // Requires *this >= other.
    void subtract(const Natural& other);
    int bitLength() const;

    friend std::strong_ordering operator<=>(const Natural& a, const Natural& b);
    friend bool operator==(const Natural& a, const Natural& b) = default;

  private:
    std::vector<std::uint32_t> limbs_;  // least significant first, no zero limb on top
};

// significand × 2^exponent, the significand from 2^63 to 2^64 (2^64 when the rounding carried
// out of 64 bits).
struct Extended {
    Unsigned128 significand = 0;
    int exponent = 0;
};

// numerator / denominator, both non-zero, rounded to the nearest value with a 64-bit
// significand, ties to even.
Extended roundedExtended(const Natural& numerator, const Natural& denominator);

// The nearest double of a positive value in the range of normal doubles, ties to even.
double nearestDouble(const Extended& value);

}  // namespace tallymere::reference
