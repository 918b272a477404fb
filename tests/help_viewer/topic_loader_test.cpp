#include "help_viewer/topic_loader.h"

#include "system/file_reader.h"
#include "system/translation.h"

#include <chrono>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace tallymere {
namespace {

namespace fs = std::filesystem;

const std::string kGoodFile =
    "TALLYMERE HELP 1\n"
    ".topic 20 How to use Tallymere\n"
    "Type whole numbers.\n"
    ".heading Keys\n"
    "- F1 opens this page.\n"
    ".topic 30 Other\n"
    "Other text.\n";

// Two folders of the test's own, the first empty, searched in that order.
class TopicLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(empty_);
        fs::create_directories(dir_);
        write("BBHELP.HLP", kGoodFile);
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }

    // The text of a page: its title and blocks, one a line.
    static std::string text(const HelpPage& page) {
        std::string out = page.title;
        for (const HelpBlock& block : page.blocks) out += '\n' + block.text;
        return out;
    }

    fs::path root_ =
        fs::temp_directory_path() / ("topic_loader_test_" + std::to_string(std::random_device()()));
    fs::path empty_ = root_ / "empty";
    fs::path dir_ = root_ / "help";
    TopicLoader loader_{{empty_, dir_}};
};

TEST_F(TopicLoaderTest, ReadsTheTopicFromTheFirstFolderThatHoldsTheFile) {
    const HelpPage page = loader_.load("BBHELP.HLP", 20);
    EXPECT_TRUE(page.isTopic);
    EXPECT_EQ(page.windowTitle, "Tallymere Help: How to use Tallymere");
    EXPECT_EQ(page.blocks,
              (std::vector<HelpBlock>{{HelpBlock::Kind::Paragraph, "Type whole numbers."},
                                      {HelpBlock::Kind::Heading, "Keys"},
                                      {HelpBlock::Kind::ListItem, "F1 opens this page."}}));

    // A folder of that name in the first folder does not hide the file in the second.
    fs::create_directory(empty_ / "BBHELP.HLP");
    EXPECT_TRUE(loader_.load("BBHELP.HLP", 30).isTopic);
}

// The viewer's own words come in the user's language; the topic's come from its help file.
TEST_F(TopicLoaderTest, SpeaksTheUsersLanguage) {
    setLanguage("ja");
    const HelpPage topic = loader_.load("BBHELP.HLP", 20);
    const HelpPage missing = loader_.load("BBHELP.HLP", 99);
    setLanguage("");
    EXPECT_EQ(topic.windowTitle, "Tallymere ヘルプ: How to use Tallymere");
    EXPECT_EQ(missing.title, "ヘルプを表示できません");
    EXPECT_NE(text(missing).find("にトピック番号 99 はありません。"), std::string::npos)
        << text(missing);
}

struct Refusal {
    const char* name;
    std::string requested;
    int context;
    const char* expectedWords;
};
void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class TopicLoaderRefusal : public TopicLoaderTest, public ::testing::WithParamInterface<Refusal> {};

// Each refusal names its own reason, in the window where the topic would be.
TEST_P(TopicLoaderRefusal, SaysItsRealReason) {
    write("DAMAGED.HLP", "TALLYMERE HELP 1\n.topic 20 A\n");
    write("LONECR.HLP", "TALLYMERE HELP 1\n.topic 20 A\nx\ry\n");
    write("HUGE.HLP", kGoodFile + std::string(TopicLoader::kMaxFileSize, '#') + "\n");
    fs::create_directory(dir_ / "FOLDER.HLP");
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((dir_ / "FIFO.HLP").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "ZERO.HLP");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir_ / "SOCKET.HLP").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
#endif

    const HelpPage page = loader_.load(GetParam().requested, GetParam().context);
#ifndef _WIN32
    ::close(sock);
#endif
    EXPECT_FALSE(page.isTopic);
    EXPECT_EQ(page.windowTitle, "Tallymere Help");
    EXPECT_EQ(page.title, "Help is not available");
    EXPECT_NE(text(page).find(GetParam().expectedWords), std::string::npos) << text(page);
}

std::vector<Refusal> refusals() {
    std::vector<Refusal> rows = {
        Refusal{"MissingFile", "NOHELP.HLP", 20,
                "\"NOHELP.HLP\" was not found. The help viewer looked in these folders:\n"},
        Refusal{"PathInsteadOfBareName", "../BBHELP.HLP", 20, "bare name only"},
        Refusal{"AbsolutePath", "/etc/passwd", 20, "bare name only"},
        Refusal{"Folder", "FOLDER.HLP", 20, "FOLDER.HLP\" is a folder, not a file."},
        Refusal{"DamagedFile", "DAMAGED.HLP", 20, "is damaged: line 2: the topic has no text."},
        Refusal{"LoneCarriageReturn", "LONECR.HLP", 20, "damaged: line 3: a carriage return"},
        Refusal{"FileTooLarge", "HUGE.HLP", 20,
                "is too large to be a help file: it holds 1048709 bytes or more, and a help file "
                "holds at most 1048576."},
        Refusal{"MissingTopic", "BBHELP.HLP", 21, "has no topic number 21."},
    };
#ifndef _WIN32
    rows.insert(rows.end(),
                {Refusal{"Fifo", "FIFO.HLP", 20, "FIFO.HLP\" is not a regular file"},
                 Refusal{"DevZero", "ZERO.HLP", 20, "ZERO.HLP\" is not a regular file"},
                 Refusal{"Socket", "SOCKET.HLP", 20, "SOCKET.HLP\" is not a regular file"}});
#endif
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Table, TopicLoaderRefusal, ::testing::ValuesIn(refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// Opened directly, as when a regular file is swapped for one of these between the look and
// the read: neither a pipe with no writer nor an endless device holds the reader up.
TEST_F(TopicLoaderTest, ReaderRefusesPipesAndDevicesWithoutWaiting) {
    ASSERT_EQ(::mkfifo((dir_ / "FIFO.HLP").c_str(), 0600), 0);
    EXPECT_EQ(readRegularFile(dir_ / "FIFO.HLP", 100).outcome, FileRead::Outcome::NotRegular);
    EXPECT_EQ(readRegularFile("/dev/zero", 100).outcome, FileRead::Outcome::NotRegular);
    EXPECT_EQ(readRegularFile(dir_, 100).outcome, FileRead::Outcome::Folder);
    EXPECT_EQ(readRegularFile(dir_ / "NONE.HLP", 100).outcome, FileRead::Outcome::Missing);
    const FileRead read = readRegularFile(dir_ / "BBHELP.HLP", 100);
    EXPECT_EQ(read.outcome, FileRead::Outcome::TooLarge);
    EXPECT_EQ(read.size, kGoodFile.size());
}
#endif

TEST_F(TopicLoaderTest, FileOfExactlyTheLimitIsRead) {
    write("LIMIT.HLP",
          kGoodFile + std::string(TopicLoader::kMaxFileSize - kGoodFile.size() - 1, '#') + "\n");
    ASSERT_EQ(fs::file_size(dir_ / "LIMIT.HLP"), TopicLoader::kMaxFileSize);
    EXPECT_TRUE(loader_.load("LIMIT.HLP", 20).isTopic);
}

// The file is read once while it stays as it was, and again once it changed, also to a text
// of the same length; a request in between for another file or topic changes nothing of that.
TEST_F(TopicLoaderTest, ReadsTheFileAgainOnlyWhenItChanged) {
    write("SAME.HLP", "TALLYMERE HELP 1\n.topic 20 T\nfirst\n");
    EXPECT_EQ(text(loader_.load("SAME.HLP", 20)), "T\nfirst");
    EXPECT_EQ(text(loader_.load("SAME.HLP", 20)), "T\nfirst");
    EXPECT_FALSE(loader_.load("SAME.HLP", 21).isTopic);
    EXPECT_EQ(loader_.reads(), 1);

    write("SAME.HLP", "TALLYMERE HELP 1\n.topic 20 T\nsecnd\n");
    // A change within the file system's clock tick keeps the time of change: set it apart.
    fs::last_write_time(dir_ / "SAME.HLP",
                        fs::last_write_time(dir_ / "SAME.HLP") + std::chrono::seconds(2));
    EXPECT_EQ(text(loader_.load("SAME.HLP", 20)), "T\nsecnd");
    EXPECT_EQ(loader_.reads(), 2);

    // A damaged file is kept as damaged until it changes.
    write("SAME.HLP", "TALLYMERE HELP 1\n");
    EXPECT_NE(text(loader_.load("SAME.HLP", 20)).find("damaged"), std::string::npos);
    write("SAME.HLP", "TALLYMERE HELP 1\n.topic 20 T\nthird\n");
    fs::last_write_time(dir_ / "SAME.HLP",
                        fs::last_write_time(dir_ / "SAME.HLP") + std::chrono::seconds(4));
    EXPECT_EQ(text(loader_.load("SAME.HLP", 20)), "T\nthird");
}

TEST_F(TopicLoaderTest, ANewFileIsFoundOnTheNextRequest) {
    EXPECT_FALSE(loader_.load("NEW.HLP", 20).isTopic);
    write("NEW.HLP", kGoodFile);
    EXPECT_TRUE(loader_.load("NEW.HLP", 20).isTopic);
}

}  // namespace
}  // namespace tallymere
