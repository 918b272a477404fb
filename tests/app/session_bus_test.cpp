#include "app/session_bus.h"

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";

struct AddressCase {
    const char* name;
    std::optional<std::string> before;  // nothing: the variable is unset
    std::string after;

    friend void PrintTo(const AddressCase& row, std::ostream* out) { *out << row.name; }
};

// Each case sets the variable as it needs and puts back what the test run had.
class SessionBusTest : public testing::TestWithParam<AddressCase> {
  protected:
    void SetUp() override {
        if (const char* value = std::getenv(kVariable)) saved_ = value;
    }
    void TearDown() override {
        if (saved_)
            ::setenv(kVariable, saved_->c_str(), 1);
        else
            ::unsetenv(kVariable);
    }

  private:
    std::optional<std::string> saved_;
};

TEST_P(SessionBusTest, OnlyAMissingAddressIsReplaced) {
    const AddressCase& row = GetParam();
    if (row.before)
        ::setenv(kVariable, row.before->c_str(), 1);
    else
        ::unsetenv(kVariable);
    keepSessionBusFromAutolaunching();
    const char* after = std::getenv(kVariable);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after, row.after);
}

const AddressCase kAddressCases[] = {
    {"Unset", std::nullopt, kNoSessionBusAddress},
    {"Empty", "", kNoSessionBusAddress},
    {"DesktopBus", "unix:path=/run/user/1000/bus", "unix:path=/run/user/1000/bus"},
};

INSTANTIATE_TEST_SUITE_P(Addresses, SessionBusTest, testing::ValuesIn(kAddressCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallymere
