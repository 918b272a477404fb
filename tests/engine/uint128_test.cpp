/*
 * Tests PortableUInt128 in three steps: against results worked out by hand, by undoing division
 * with multiplication, and, where the compiler has a 128-bit integer, against that type. The last
 * two draw on the same edge values. Two-part values are written with the high half first, so {1,
 * 0} is 2^64.
 */
#include "engine/uint128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/engine/sequence.h"

namespace tallymere {
namespace {

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// Values that sit on the carries and borrows between the two halves.
const std::vector<PortableUInt128> kEdgeValues = {
    {0, 0},
    {0, 1},
    {0, 3},
    {0, kAllOnes},
    {1, 0},
    {1, kAllOnes},
    {kAllOnes, 0},
    {kAllOnes, kAllOnes},
    {0x8000000000000000u, 0},
    {0x0123456789abcdefu, 0xfedcba9876543210u},
    {0, 0xAAAAAAAAAAAAAAABu},
    {0x7fffffffffffffffu, 0x8000000000000001u},
};

// The results that the 128-bit arithmetic is known to give, whatever the compiler.
TEST(PortableUInt128Test, GivesKnownResults) {
    const PortableUInt128 max{0, kAllOnes};
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1
    EXPECT_EQ(max * max, (PortableUInt128{kAllOnes - 1, 1}));
    // The carry out of a full low half must reach the high half; the next line takes the same way
    // back with a borrow.
    EXPECT_EQ(max + 1, (PortableUInt128{1, 0}));
    EXPECT_EQ((PortableUInt128{1, 0} - 1), max);
    // Going below zero wraps modulo 2^128, as for built-in unsigned types.
    EXPECT_EQ(PortableUInt128{0} - 1, (PortableUInt128{kAllOnes, kAllOnes}));
    // 2^127 / 3 = 0x2AAA...AAA, remainder 2
    const PortableUInt128 top = PortableUInt128{1} << 127;
    EXPECT_EQ(top / 3, (PortableUInt128{0x2AAAAAAAAAAAAAAAu, 0xAAAAAAAAAAAAAAAAu}));
    EXPECT_EQ(top % 3, PortableUInt128{2});
    EXPECT_EQ((top >> 127), PortableUInt128{1});
    // The bit crosses from the lowest place of the high half to the highest place of the low half.
    EXPECT_EQ((PortableUInt128{1} << 64) >> 1, (PortableUInt128{0, 0x8000000000000000u}));
    EXPECT_EQ(PortableUInt128{5} / 7, PortableUInt128{0});
    EXPECT_EQ(PortableUInt128{5} % 7, PortableUInt128{5});
    // The high halves must decide: by the low halves alone the left side would be the larger.
    EXPECT_LT((PortableUInt128{0, kAllOnes}), (PortableUInt128{1, 0}));
    EXPECT_GT((PortableUInt128{1, 0}), kAllOnes);
    EXPECT_EQ(top.bitWidth(), 128);
    EXPECT_EQ(PortableUInt128{0}.bitWidth(), 0);
    EXPECT_EQ(static_cast<std::uint64_t>(PortableUInt128{7, 9}), 9u);
}

TEST(PortableUInt128Test, DivisionInvertsMultiplication) {
    for (const PortableUInt128& a : kEdgeValues) {
        for (const PortableUInt128& b : kEdgeValues) {
            if (b == 0) continue;
            const PortableUInt128 quotient = a / b;
            const PortableUInt128 remainder = a % b;
            // The identity below does not suffice by itself, since a quotient of 0 with remainder
            // a would satisfy it too.
            EXPECT_LT(remainder, b);
            EXPECT_EQ(quotient * b + remainder, a)
                << a.high() << ":" << a.low() << " / " << b.high() << ":" << b.low();
        }
    }
}

#if defined(__SIZEOF_INT128__)
NativeUInt128 native(PortableUInt128 value) {
    // The high half is widened before the shift, because shifting a 64-bit value by 64 is
    // undefined.
    return (NativeUInt128{value.high()} << 64) | value.low();
}

// Every operator against the compiler's own 128-bit type, on the edge values and on random
// values of every length.
TEST(PortableUInt128Test, AgreesWithTheNativeType) {
    std::vector<PortableUInt128> values = kEdgeValues;
    Sequence sequence(0x9E3779B97F4A7C15u);
    for (int i = 0; i < 200; ++i) {
        // Braces evaluate their parts from left to right, so the halves come from the sequence in
        // a fixed order.
        const PortableUInt128 wide{sequence.next(), sequence.next()};
        values.push_back(wide >> static_cast<int>(sequence.next() % 128));
    }
    for (const PortableUInt128& a : values) {
        // The shifts lie on both sides of 64, where bits change halves, and stop at 127 because
        // shifting the native type by 128 is undefined.
        for (int shift : {0, 1, 31, 63, 64, 65, 100, 127}) {
            ASSERT_EQ(native(a << shift), native(a) << shift) << shift;
            ASSERT_EQ(native(a >> shift), native(a) >> shift) << shift;
        }
        ASSERT_EQ(a.bitWidth(), bitWidth(native(a)));
        for (const PortableUInt128& b : kEdgeValues) {
            ASSERT_EQ(native(a + b), native(a) + native(b));
            ASSERT_EQ(native(a - b), native(a) - native(b));
            ASSERT_EQ(native(a * b), native(a) * native(b));
            ASSERT_EQ(native(a & b), native(a) & native(b));
            ASSERT_EQ(a < b, native(a) < native(b));
            ASSERT_EQ(a == b, native(a) == native(b));
            if (b != 0) {
                ASSERT_EQ(native(a / b), native(a) / native(b));
                ASSERT_EQ(native(a % b), native(a) % native(b));
            }
        }
    }
}
#endif

}  // namespace
}  // namespace tallymere
