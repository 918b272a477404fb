/*
 * Does arithmetic on 32-bit limbs, with 64-bit intermediates for carries and borrows. The
 * operations that can leave a zero limb on top end in trim, so zero has no limbs in use, and
 * compare and bitLength can rely on the top limb. Limbs from used_ upward stay zero, which
 * multiplySmall, low64 and later growth build on.
 */
#include "engine/big_unsigned.h"

#include <bit>

namespace tallymere {

BigUnsigned::BigUnsigned(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    used_ = 2;
    trim();
}

void BigUnsigned::trim() {
    while (used_ > 0 && limbs_[used_ - 1] == 0) --used_;
}

void BigUnsigned::multiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < used_; ++i) {
        // Cannot overflow: with both factors and the carry at 2^32 - 1, the sum is 2^64 - 2^32.
        const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
        limbs_[i] = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0 && used_ < kLimbs) limbs_[used_++] = static_cast<std::uint32_t>(carry);
    trim();
}

void BigUnsigned::multiplyByPowerOfFive(int power) {
    constexpr std::uint32_t kFiveToThe13 = 1220703125;  // the largest power of five in 32 bits
    // A power of 30 takes two steps of 13 and leaves 4, so rest becomes 625.
    for (; power >= 13; power -= 13) multiplySmall(kFiveToThe13);
    std::uint32_t rest = 1;
    for (; power > 0; --power) rest *= 5;
    multiplySmall(rest);
}

void BigUnsigned::shiftLeft(int bits) {
    if (used_ == 0 || bits == 0) return;
    const int whole = bits / 32;
    const int part = bits % 32;
    int top = used_ + whole + 1;
    if (top > kLimbs) top = kLimbs;
    // Runs from the top down, because limb i is built from limbs at or below i that must still be
    // unshifted. For 40 bits, whole is 1 and part is 8: limb 2 gets limb 1 shifted up by 8 and the
    // top 8 bits of limb 0.
    for (int i = top - 1; i >= 0; --i) {
        const int from = i - whole;
        std::uint64_t v = 0;
        if (from >= 0 && from < used_) v = std::uint64_t{limbs_[from]} << part;
        // Skipped for part 0, where shifting a 32-bit limb by 32 would be undefined.
        if (part != 0 && from - 1 >= 0 && from - 1 < used_) v |= limbs_[from - 1] >> (32 - part);
        limbs_[i] = static_cast<std::uint32_t>(v);
    }
    used_ = top;
    trim();
}

void BigUnsigned::shiftRightOne() {
    for (int i = 0; i < used_; ++i) {
        const std::uint32_t next = i + 1 < used_ ? limbs_[i + 1] : 0;
        limbs_[i] = (limbs_[i] >> 1) | (next << 31);
    }
    trim();
}

void BigUnsigned::subtract(const BigUnsigned& other) {
    std::int64_t borrow = 0;
    for (int i = 0; i < used_; ++i) {
        std::int64_t v = std::int64_t{limbs_[i]} - borrow - (i < other.used_ ? other.limbs_[i] : 0);
        borrow = v < 0 ? 1 : 0;
        if (v < 0) v += std::int64_t{1} << 32;
        limbs_[i] = static_cast<std::uint32_t>(v);
    }
    trim();
}

int BigUnsigned::bitLength() const {
    if (used_ == 0) return 0;
    return (used_ - 1) * 32 + std::bit_width(limbs_[used_ - 1]);
}

std::uint64_t BigUnsigned::low64() const {
    return std::uint64_t{limbs_[0]} | (std::uint64_t{limbs_[1]} << 32);
}

int compare(const BigUnsigned& a, const BigUnsigned& b) {
    // With no zero limbs on top, the number with more limbs is the larger.
    if (a.used_ != b.used_) return a.used_ < b.used_ ? -1 : 1;
    for (int i = a.used_ - 1; i >= 0; --i) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace tallymere
