/*
 * Drives a ViewerSession without a real window or event loop. Text goes in through receive, which
 * asks for a turn; the turn runs showPending, which lays out the page, brings the window up and
 * reports a line. The fixture counts the turns asked for and runs them when a test calls turn, so
 * a test can look at the state before and after. The loader is a real one, reading a file written
 * for each test.
 */
#include "help_viewer/viewer_session.h"

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

namespace fs = std::filesystem;

// A window that records what it is asked to do.
class RecordingWindow : public HelpWindow {
  public:
    void showPage(const HelpPage& page) override {
        pages.push_back(page.title);
        shown = true;
    }
    void bringUp() override {
        ++bringUps;
        visible = true;
    }
    // The session's view of whether the user can see the window. A test clears the flag by hand to
    // stand for a closed or minimised window.
    bool inView() const override { return visible; }

    std::vector<std::string> pages;  // the title of each page laid out
    int bringUps = 0;
    bool visible = false;
    bool shown = false;
};

using Lines = std::vector<std::string>;

// A session over a recording window, with its event loop turns run by hand.
class ViewerSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_);
        std::ofstream(dir_ / "BBHELP.HLP", std::ios::binary)
            << "TALLYMERE HELP 1\n.topic 20 Twenty\nx\n.topic 30 Thirty\ny\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the turns the session asked for.
    void turn() {
        // Counts down before the call, so a turn that showPending itself asks for is run as well.
        while (turns_ > 0) {
            --turns_;
            session_.showPending();
        }
    }

    fs::path dir_ = fs::temp_directory_path() /
                    ("viewer_session_test_" + std::to_string(std::random_device()()));
    TopicLoader loader_{{dir_}};
    RecordingWindow window_;
    Lines reports_;
    int turns_ = 0;
    int ends_ = 0;
    // Declared last because its callbacks write to reports_, turns_ and ends_, and it works on
    // window_ and loader_: those must be built before it and outlive it.
    ViewerSession session_{window_,
                           loader_,
                           {[this](std::string_view line) { reports_.emplace_back(line); },
                            [this] { ++turns_; }, [this] { ++ends_; }}};
};

TEST_F(ViewerSessionTest, RequestIsShownOnTheNextTurnAndReported) {
    session_.receive("context 20 BBHELP.HLP\n");
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(turns_, 1);
    turn();
    EXPECT_EQ(window_.pages, Lines{"Twenty"});
    EXPECT_EQ(window_.bringUps, 1);
    EXPECT_EQ(reports_, Lines{"shown 20\n"});
}

TEST_F(ViewerSessionTest, RequestsThatArriveTogetherAreShownOnceAsTheLast) {
    for (int i = 0; i < 1000; ++i)
        session_.receive(i % 2 == 0 ? "context 20 BBHELP.HLP\n" : "context 30 BBHELP.HLP\n");
    // One request split over two calls: the session has to keep the unfinished line until its
    // newline comes.
    session_.receive("context 30 BBHEL");
    session_.receive("P.HLP\n");
    EXPECT_EQ(turns_, 1) << "one turn asked for the whole burst";
    turn();
    EXPECT_EQ(window_.pages, Lines{"Thirty"});
    EXPECT_EQ(reports_, Lines{"shown 30\n"});
}

TEST_F(ViewerSessionTest, TopicInViewChangesNothingAndTheSamePageIsNotLaidOutAgain) {
    session_.receive("context 20 BBHELP.HLP\n");
    turn();
    session_.receive("context 20 BBHELP.HLP\n");
    turn();
    EXPECT_EQ(reports_, Lines{"shown 20\n"});
    EXPECT_EQ(window_.bringUps, 1);

    // Closed (or minimised): the same request brings the window up again without laying the
    // page out again, and is reported.
    window_.visible = false;
    session_.closedByUser();
    session_.receive("context 20 BBHELP.HLP\n");
    turn();
    EXPECT_EQ(reports_, (Lines{"shown 20\n", "closed\n", "shown 20\n"}));
    EXPECT_EQ(window_.bringUps, 2);
    EXPECT_EQ(window_.pages, Lines{"Twenty"});

    session_.receive("context 30 BBHELP.HLP\n");
    turn();
    EXPECT_EQ(window_.pages, (Lines{"Twenty", "Thirty"}));
}

TEST_F(ViewerSessionTest, MessageInPlaceOfATopicIsShownAndReportedAsWell) {
    // The file has topics 20 and 30 but no 21, so the loader's message page is shown, and the
    // report still carries the number asked for.
    session_.receive("context 21 BBHELP.HLP\n");
    turn();
    EXPECT_EQ(window_.pages, Lines{"Help is not available"});
    EXPECT_EQ(reports_, Lines{"shown 21\n"});
}

TEST_F(ViewerSessionTest, QuitOrTheEndOfInputEndsOnceAndNothingIsShownAfter) {
    // The request comes before the quit in the same text, yet its page is dropped, because showing
    // waits for a turn and the session has ended by then.
    session_.receive("context 20 BBHELP.HLP\nquit\n");
    session_.receive("context 30 BBHELP.HLP\n");
    session_.inputEnded();
    turn();
    session_.closedByUser();
    EXPECT_EQ(ends_, 1);
    EXPECT_TRUE(session_.ended());
    EXPECT_TRUE(window_.pages.empty());
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace tallymere
