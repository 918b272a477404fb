#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace tallymere {

// Unsigned 128-bit integers, wrapping modulo 2^128 like the built-in unsigned types, for the
// engine's exact steps. Compilers for 64-bit targets have a native type and UInt128 is that;
// compilers for 32-bit targets (the Windows build is one) have none and UInt128 is
// PortableUInt128, which offers the same operators. Both are always built where they can be, so
// the tests compare the portable one with the native one.
class PortableUInt128 {
  public:
    constexpr PortableUInt128() = default;
    constexpr PortableUInt128(std::uint64_t value) : low_(value) {}  // NOLINT: widens like ints
    constexpr PortableUInt128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }
    constexpr explicit operator std::uint64_t() const { return low_; }

    friend constexpr bool operator==(PortableUInt128, PortableUInt128) = default;
    friend constexpr std::strong_ordering operator<=>(PortableUInt128 a, PortableUInt128 b) {
        if (a.high_ != b.high_) return a.high_ <=> b.high_;
        return a.low_ <=> b.low_;
    }

    // Shifts by 0 to 127 bits, as for the built-in types.
    friend constexpr PortableUInt128 operator<<(PortableUInt128 value, int shift) {
        if (shift == 0) return value;
        if (shift >= 64) return {value.low_ << (shift - 64), 0};
        return {(value.high_ << shift) | (value.low_ >> (64 - shift)), value.low_ << shift};
    }
    friend constexpr PortableUInt128 operator>>(PortableUInt128 value, int shift) {
        if (shift == 0) return value;
        if (shift >= 64) return {0, value.high_ >> (shift - 64)};
        return {value.high_ >> shift, (value.low_ >> shift) | (value.high_ << (64 - shift))};
    }

    constexpr PortableUInt128& operator<<=(int shift) { return *this = *this << shift; }
    constexpr PortableUInt128& operator>>=(int shift) { return *this = *this >> shift; }

    friend constexpr PortableUInt128 operator&(PortableUInt128 a, PortableUInt128 b) {
        return {a.high_ & b.high_, a.low_ & b.low_};
    }
    friend constexpr PortableUInt128 operator|(PortableUInt128 a, PortableUInt128 b) {
        return {a.high_ | b.high_, a.low_ | b.low_};
    }
    friend constexpr PortableUInt128 operator+(PortableUInt128 a, PortableUInt128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
    }
    friend constexpr PortableUInt128 operator-(PortableUInt128 a, PortableUInt128 b) {
        return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_};
    }
    friend constexpr PortableUInt128 operator*(PortableUInt128 a, PortableUInt128 b) {
        const PortableUInt128 lowProduct = multiplyFull(a.low_, b.low_);
        return {lowProduct.high_ + a.low_ * b.high_ + a.high_ * b.low_, lowProduct.low_};
    }

    constexpr int bitWidth() const {
        return high_ != 0 ? 64 + std::bit_width(high_) : std::bit_width(low_);
    }

  private:
    // The whole 128-bit product of two 64-bit numbers, from four 32-bit partial products.
    static constexpr PortableUInt128 multiplyFull(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32;
        const std::uint64_t b0 = b & 0xffffffffu, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
        return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                (middle << 32) | (p00 & 0xffffffffu)};
    }

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

struct PortableDivision {
    PortableUInt128 quotient;
    PortableUInt128 remainder;
};

// Binary long division, one quotient bit for each bit that the dividend is longer than the
// divisor. The divisor must not be zero.
constexpr PortableDivision dividePortable(PortableUInt128 dividend, PortableUInt128 divisor) {
    if (dividend < divisor) return {0, dividend};
    const int steps = dividend.bitWidth() - divisor.bitWidth();
    PortableUInt128 step = divisor << steps;
    PortableUInt128 quotient;
    PortableUInt128 remainder = dividend;
    for (int bit = steps; bit >= 0; --bit) {
        if (remainder >= step) {
            remainder = remainder - step;
            quotient = quotient | (PortableUInt128{1} << bit);
        }
        step = step >> 1;
    }
    return {quotient, remainder};
}

constexpr PortableUInt128 operator/(PortableUInt128 a, PortableUInt128 b) {
    return dividePortable(a, b).quotient;
}
constexpr PortableUInt128 operator%(PortableUInt128 a, PortableUInt128 b) {
    return dividePortable(a, b).remainder;
}

#if defined(__SIZEOF_INT128__)
__extension__ using NativeUInt128 = unsigned __int128;
using UInt128 = NativeUInt128;
#else
using UInt128 = PortableUInt128;
#endif

// The number of significant bits, 0 for zero, for either kind of UInt128.
constexpr int bitWidth(PortableUInt128 value) { return value.bitWidth(); }
#if defined(__SIZEOF_INT128__)
constexpr int bitWidth(NativeUInt128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? 64 + std::bit_width(high)
                     : std::bit_width(static_cast<std::uint64_t>(value));
}
#endif

}  // namespace tallymere
