/*
 * Checks what keepSessionBusFromAutolaunching leaves in the environment for each mix of bus
 * address and runtime folder. A table row gives the address before, what the folder holds and the
 * address after; the test sets up the first two, calls the function and compares. The fixture
 * saves both variables before and restores them afterwards, because the environment is shared by
 * the whole test process.
 */
#include "system/session_bus.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";

// What XDG_RUNTIME_DIR holds under the name "bus".
enum class RuntimeBus { None, Socket, PlainFile, NoRuntimeDir };

struct AddressCase {
    const char* name;
    std::optional<std::string> before;  // nothing: the variable is unset
    RuntimeBus bus;
    std::optional<std::string> after;  // nothing: left unset, for the library to find the bus

    friend void PrintTo(const AddressCase& row, std::ostream* out) { *out << row.name; }
};

// Each case sets the variables and the runtime folder as it needs, and puts back what the test
// run had.
class SessionBusTest : public testing::TestWithParam<AddressCase> {
  protected:
    void SetUp() override {
        // A variable that was unset keeps an empty optional here, which tells TearDown to unset it
        // instead of setting it to "".
        for (auto& [name, value] : saved_)
            if (const char* set = std::getenv(name)) value = set;
        // The process number keeps test runs at the same time out of each other's folders.
        runtime_ = std::filesystem::temp_directory_path() /
                   ("session-bus-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(runtime_);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        std::filesystem::remove_all(runtime_);
    }

    void makeRuntimeDir(RuntimeBus bus) {
        if (bus == RuntimeBus::NoRuntimeDir) {
            ::unsetenv("XDG_RUNTIME_DIR");
            return;
        }
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        const std::string path = (runtime_ / "bus").string();
        if (bus == RuntimeBus::PlainFile) std::ofstream(path) << "not a socket";
        // For None the folder exists but holds no "bus"; PlainFile has its file by now.
        if (bus != RuntimeBus::Socket) return;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a short fixed array; the path must fit with its closing zero, which the copy
        // below includes.
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // Binding creates the socket file, and closing the descriptor leaves it there until
        // TearDown removes the folder. Nothing has to listen, as the tested function looks only at
        // the file's type and owner.
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }

  private:
    std::pair<const char*, std::optional<std::string>> saved_[2] = {{kVariable, {}},
                                                                    {"XDG_RUNTIME_DIR", {}}};
    std::filesystem::path runtime_;
};

TEST_P(SessionBusTest, OnlyAMissingAddressWithNoUserBusIsReplaced) {
    const AddressCase& row = GetParam();
    if (row.before)
        ::setenv(kVariable, row.before->c_str(), 1);
    else
        ::unsetenv(kVariable);
    makeRuntimeDir(row.bus);
    keepSessionBusFromAutolaunching();
    const char* after = std::getenv(kVariable);
    if (row.after) {
        // Stops the test here on null, before the comparison reads the text.
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after, *row.after);
    } else {
        EXPECT_EQ(after, nullptr) << after;
    }
}

// Only a real socket counts as the user's bus, so a plain file gives the same result as no file.
// The last two rows start with an address, which must stay as it is with or without a socket.
const AddressCase kAddressCases[] = {
    {"UnsetNoUserBus", std::nullopt, RuntimeBus::None, kNoSessionBusAddress},
    {"EmptyNoUserBus", "", RuntimeBus::None, kNoSessionBusAddress},
    {"UnsetNoRuntimeDir", std::nullopt, RuntimeBus::NoRuntimeDir, kNoSessionBusAddress},
    {"UnsetBusNotASocket", std::nullopt, RuntimeBus::PlainFile, kNoSessionBusAddress},
    {"UnsetUserBus", std::nullopt, RuntimeBus::Socket, std::nullopt},
    {"EmptyUserBus", "", RuntimeBus::Socket, std::nullopt},
    {"DesktopBus", "unix:path=/run/user/1000/bus", RuntimeBus::None,
     "unix:path=/run/user/1000/bus"},
    {"DesktopBusBesideUserBus", "unix:path=/tmp/other", RuntimeBus::Socket, "unix:path=/tmp/other"},
};

INSTANTIATE_TEST_SUITE_P(Addresses, SessionBusTest, testing::ValuesIn(kAddressCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallymere
