// The help viewer as a child process on POSIX systems, driven as the help link drives it, with
// no event loop (the Qt backend's watching is tested through the help link): viewers as small
// shell scripts that echo, never read, close their input or never stop writing.
#include "system/help_process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

namespace limits = help_process_limits;

struct Collected final : HelpProcessEvents {
    std::string said, complained;
    void output(std::string_view bytes) override { said.append(bytes); }
    void errorOutput(std::string_view bytes) override { complained.append(bytes); }
};

class ChildHelpProcessTest : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A viewer program: a shell script of the given lines.
    std::string viewer(const std::string& name, const std::string& lines) {
        std::filesystem::create_directories(folder_);
        const std::string path = (folder_ / name).string();
        std::ofstream(path) << "#!/bin/sh\n" << lines << "\n";
        chmod(path.c_str(), 0755);
        return path;
    }

    // Polls until `done` holds; a process that never gets there fails the test after a long
    // while rather than hanging it.
    template <class Done>
    bool pollUntil(HelpProcess& process, Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            process.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() /
        ("help_process_test_" + std::to_string(static_cast<long>(getpid())));
    Collected events_;
};

TEST_F(ChildHelpProcessTest, AProgramThatCannotRunDoesNotStart) {
    const auto process = createChildHelpProcess(events_, nullptr);
    EXPECT_FALSE(process->start((folder_ / "missing").string()));
    EXPECT_FALSE(process->running());
    EXPECT_EQ(process->lifetimeMs(), -1);
    std::filesystem::create_directories(folder_);
    const std::string notExecutable = (folder_ / "plain").string();
    std::ofstream(notExecutable) << "text\n";
    EXPECT_FALSE(process->start(notExecutable));
    EXPECT_FALSE(process->write("line\n"));
}

TEST_F(ChildHelpProcessTest, RequestsGoInReportsComeOutAndTheEndOfInputEndsTheViewer) {
    const auto process = createChildHelpProcess(events_, nullptr);
    ASSERT_TRUE(process->start(viewer("echo", "echo ready >&2; exec cat")));
    EXPECT_TRUE(process->running());
    EXPECT_EQ(process->lifetimeMs(), -1);
    ASSERT_TRUE(pollUntil(*process, [&] { return events_.complained == "ready\n"; }));
    ASSERT_TRUE(process->write("first\n"));
    ASSERT_TRUE(process->write("second\n"));
    ASSERT_TRUE(pollUntil(*process, [&] { return events_.said == "first\nsecond\n"; }))
        << events_.said;
    process->finish(30000);
    EXPECT_FALSE(process->running());
    EXPECT_GE(process->lifetimeMs(), 0);
    EXPECT_FALSE(process->write("third\n"));
}

TEST_F(ChildHelpProcessTest, AViewerThatNeverReadsIsToldOnceTheQueueIsFullAndIsStopped) {
    const auto process = createChildHelpProcess(events_, nullptr);
    ASSERT_TRUE(process->start(viewer("deaf", "exec sleep 1000")));
    // Writes never wait: the pipe takes what fits, the queue the rest up to its bound.
    const std::string line(1000, 'x');
    std::size_t taken = 0;
    while (process->write(line)) {
        taken += line.size();
        ASSERT_LT(taken, std::size_t{16} << 20) << "the writes never filled the pipe";
    }
    EXPECT_TRUE(process->running());
    process->stop();
    process->finish(0);
    EXPECT_FALSE(process->running());
    EXPECT_GE(process->lifetimeMs(), 0);
}

TEST_F(ChildHelpProcessTest, AViewerThatClosedItsInputRefusesWritesAndTheProgramGoesOn) {
    const auto process = createChildHelpProcess(events_, nullptr);
    ASSERT_TRUE(process->start(viewer("closed", "exec 0<&-; echo closed; exec sleep 1000")));
    ASSERT_TRUE(pollUntil(*process, [&] { return events_.said == "closed\n"; }));
    // Without the signal held, this write would end the test program.
    EXPECT_FALSE(process->write("line\n"));
    process->finish(0);
    EXPECT_FALSE(process->running());
}

TEST_F(ChildHelpProcessTest, APollHandsOnAPipesWorthAtMostAndAStoppedViewerIsReadNoMore) {
    const auto process = createChildHelpProcess(events_, nullptr);
    ASSERT_TRUE(process->start(viewer("flood", "exec yes")));
    ASSERT_TRUE(pollUntil(*process, [&] { return events_.said.size() > 0; }));
    for (int i = 0; i < 20; ++i) {
        const std::size_t before = events_.said.size();
        process->poll();
        EXPECT_LE(events_.said.size() - before, limits::kOutputPerRead);
    }
    process->stop();
    ASSERT_TRUE(pollUntil(*process, [&] { return !process->running(); }));
    const std::size_t seen = events_.said.size();
    process->poll();
    EXPECT_EQ(events_.said.size(), seen);
    EXPECT_GE(process->lifetimeMs(), 0);
}

}  // namespace
}  // namespace tallymere
