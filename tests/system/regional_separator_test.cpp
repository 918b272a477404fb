#include "system/regional_separator.h"

#include <gtest/gtest.h>

namespace tallymere {
namespace {

TEST(RegionalSetting, OneAsciiCharacterOrAFullStop) {
    EXPECT_EQ(separatorFrom("."), '.');
    EXPECT_EQ(separatorFrom(","), ',');
    EXPECT_EQ(separatorFrom(""), '.');
    EXPECT_EQ(separatorFrom(",,"), '.');
    EXPECT_EQ(separatorFrom("\xD9\xAB"), '.');  // the Arabic decimal separator, two bytes
    EXPECT_EQ(separatorFrom("\xAB"), '.');
}

}  // namespace
}  // namespace tallymere
