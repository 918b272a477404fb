#pragma once

#include <array>
#include <cstdint>

namespace tallymere {

// A fixed-size unsigned integer of up to 1280 bits, enough for any double scaled by the power of
// ten that gives it 18 digits, with room for the shifts of a long division. It carries the rare
// digit products that do not fit 128-bit arithmetic: magnitudes below about 1e-10 and from 1e18
// up. It offers only what that path needs and is not a general big-number type; results that
// would exceed its width are not detected, so callers keep within it.
class BigUnsigned {
  public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    void multiplySmall(std::uint32_t factor);
    void multiplyByPowerOfFive(int power);
    void shiftLeft(int bits);
    void shiftRightOne();
    // Requires *this >= other.
    void subtract(const BigUnsigned& other);

    int bitLength() const;
    bool isZero() const { return used_ == 0; }
    std::uint64_t low64() const;

    friend int compare(const BigUnsigned& a, const BigUnsigned& b);

  private:
    static constexpr int kLimbs = 40;
    void trim();

    std::array<std::uint32_t, kLimbs> limbs_{};  // least significant first
    int used_ = 0;                               // limbs in use; the top one is non-zero
};

}  // namespace tallymere
