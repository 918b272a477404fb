/*
 * Implements unsigned integers of any size and divides two of them to a 64-bit significand,
 * rounded to nearest with ties to even. Numbers are 32-bit limbs, least significant first, with no
 * zero limb at the top, so zero is an empty list; bitLength and the comparison depend on this.
 * roundedExtended builds a binary long division from these operations, and nearestDouble narrows
 * such a result to 53 bits.
 */
#include "fuzz/exact_rational.h"

#include <bit>
#include <cmath>

namespace tallymere::reference {

Natural::Natural(Unsigned128 value) {
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
}

int Natural::bitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(limbs_.size() - 1) * 32 + std::bit_width(limbs_.back());
}

void Natural::multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
        // The sum stays below 2^96, so the carry fits in 64 bits; what remains of it after the
        // last limb can add two more.
        const Unsigned128 product = Unsigned128{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = static_cast<std::uint64_t>(product >> 32);
    }
    for (; carry != 0; carry >>= 32) limbs_.push_back(static_cast<std::uint32_t>(carry));
    if (factor == 0) limbs_.clear();
}

void Natural::shiftLeft(int bits) {
    // Inserting limbs into zero would leave zero limbs at the top.
    if (limbs_.empty()) return;
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
    multiply(std::uint64_t{1} << (bits % 32));
}

void Natural::shiftRightOne() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint32_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
        limbs_[i] = (limbs_[i] >> 1) | (next << 31);
    }
    // The top limb becomes zero only if it was 1, and that bit then sets the limb below, so one
    // removal is enough.
    if (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

// Needs other <= *this: a borrow left after the top limb is lost.
void Natural::subtract(const Natural& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
        if (i < other.limbs_.size()) difference -= other.limbs_[i];
        borrow = difference < 0 ? 1 : 0;
        limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

std::strong_ordering operator<=>(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
}

Extended roundedExtended(const Natural& numerator, const Natural& denominator) {
    // The binary exponent b with 2^b <= numerator / denominator < 2^(b + 1), from the lengths
    // of the two integers and one comparison.
    int b = numerator.bitLength() - denominator.bitLength();
    const auto scaledBy = [](Natural value, int bits) {
        if (bits > 0) value.shiftLeft(bits);
        return value;
    };
    // Only positive shifts act, so at most one side is scaled. For 1/3 the lengths 1 and 2 give b
    // = -1; 3 > 2 then lowers it to -2, and 1/4 <= 1/3 < 1/2.
    if (scaledBy(denominator, b) > scaledBy(numerator, -b)) --b;

    // numerator / denominator × 2^(63 - b) lies in [2^63, 2^64): long division for its 64
    // bits, then rounding by the remainder.
    Natural remainder = scaledBy(numerator, 63 - b);
    const Natural divisor = scaledBy(denominator, b - 63);
    Natural step = divisor;
    // One place beyond the first bit tried, because the loop halves before comparing; its last
    // pass uses the divisor itself.
    step.shiftLeft(64);
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        step.shiftRightOne();
        if (step <= remainder) {
            remainder.subtract(step);
            quotient |= std::uint64_t{1} << bit;
        }
    }
    Natural twiceRemainder = remainder;
    twiceRemainder.shiftLeft(1);
    const auto half = twiceRemainder <=> divisor;
    Extended result{quotient, b - 63};
    if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++result.significand;
    return result;
}

double nearestDouble(const Extended& value) {
    auto kept = static_cast<std::uint64_t>(value.significand >> 11);
    const auto dropped = static_cast<std::uint64_t>(value.significand & 0x7ff);
    // 0x400 is half a unit of the kept part. Rounding up may give 2^53, which a double still holds
    // exactly.
    if (dropped > 0x400 || (dropped == 0x400 && (kept & 1) != 0)) ++kept;
    return std::ldexp(static_cast<double>(kept), value.exponent + 11);
}

}  // namespace tallymere::reference
