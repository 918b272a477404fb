/*
 * Checks how WindowlessPeer::paintChildren draws children that have no window of their own onto
 * their parent's device context. The fixture creates the parent window and a surface of the same
 * size, and each peer forwards its painting to a FillingChild that floods its canvas with one
 * colour. The pixels then show the order, bounds and clip that were applied, and the child's
 * counters show whether it was painted and at what size.
 */
#include "platform/win32/peers/windowless_peer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "platform/contract/graphics.h"
#include "tests/platform/win32/memory_canvas.h"

namespace tallymere::win32 {
namespace {

// A child the model would paint: it fills what it is given, past its own size when asked (which
// its bounds must cut off), or through a clip of its own.
class FillingChild : public ControlEvents {
  public:
    explicit FillingChild(TColor color) : color_(color) {}
    bool keyDown(int, int) override { return false; }
    void focusIn(FocusReason) override {}
    void paint(Canvas& canvas) override {
        ++paints;
        seenWidth = canvas.width();
        seenHeight = canvas.height();
        if (clip) canvas.setClip(0, 0, 2, 2);
        // Reaches 50 pixels past each side: a child 15 wide fills from -50 to 65. Any limit seen
        // on the surface therefore comes from the peer's bounds or the clip set just before.
        canvas.fillRect(-50, -50, canvas.width() + 100, canvas.height() + 100, color_);
    }
    bool clip = false;
    int paints = 0, seenWidth = 0, seenHeight = 0;

  private:
    TColor color_;
};

// The parent is created without WS_VISIBLE and never shown; painting goes to surface_ instead.
// Peers are locals of the test bodies, so they are gone before the destructor destroys the window
// they were given.
class WindowlessPeerTest : public ::testing::Test {
  protected:
    WindowlessPeerTest()
        : parent_(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr,
                                  nullptr, nullptr)) {}
    ~WindowlessPeerTest() override { DestroyWindow(parent_); }

    // Bounds are given as edges and turned into a size, so {5, 5, 20, 20} makes a child 15 by 15.
    // The caller owns the peer, while the events object belongs to the fixture and outlives it.
    std::unique_ptr<WindowlessPeer> child(FillingChild& events, RECT bounds) {
        auto peer = std::make_unique<WindowlessPeer>(parent_, events);
        peer->setBounds(bounds.left, bounds.top, bounds.right - bounds.left,
                        bounds.bottom - bounds.top);
        peer->setVisible(true);
        return peer;
    }

    HWND parent_;
    MemoryCanvas surface_{40, 40, 0};
    FillingChild red_{clRed}, blue_{clBlue};
};

TEST_F(WindowlessPeerTest, ChildrenPaintInZOrderWithinTheirBounds) {
    const auto lower = child(red_, {5, 5, 20, 20});
    const auto upper = child(blue_, {15, 15, 30, 30});
    WindowlessPeer::paintChildren(parent_, surface_.dc());
    EXPECT_EQ(red_.seenWidth, 15);
    EXPECT_EQ(red_.seenHeight, 15);
    struct Case {
        int x, y;
        std::uint32_t rgb;
    };
    // (17, 17) lies in both children and shows the later one. (29, 29) is the last pixel of the
    // blue child, as right and bottom edges are exclusive, and (25, 8) is right of the red one but
    // above the blue.
    for (const Case& c :
         {Case{4, 4, 0}, Case{5, 5, colorToRgb(clRed)}, Case{17, 17, colorToRgb(clBlue)},
          Case{29, 29, colorToRgb(clBlue)}, Case{30, 30, 0}, Case{25, 8, 0}})
        EXPECT_EQ(surface_.pixel(c.x, c.y), c.rgb) << c.x << "," << c.y;

    // The surface is not cleared in between, so red at the shared pixel proves that red was
    // painted after blue this time.
    lower->bringToFront();
    WindowlessPeer::paintChildren(parent_, surface_.dc());
    EXPECT_EQ(surface_.pixel(17, 17), colorToRgb(clRed)) << "brought to the front";
}

TEST_F(WindowlessPeerTest, HiddenAndDestroyedChildrenAreNotPainted) {
    const auto hidden = child(red_, {0, 0, 10, 10});
    hidden->setVisible(false);
    auto destroyed = child(blue_, {0, 0, 10, 10});
    // Destroys the peer while blue_ lives on, so a peer still listed under the parent could not go
    // unnoticed.
    destroyed.reset();
    WindowlessPeer::paintChildren(parent_, surface_.dc());
    EXPECT_EQ(red_.paints + blue_.paints, 0);
    EXPECT_EQ(surface_.pixel(5, 5), 0u);
}

TEST_F(WindowlessPeerTest, AChildsOwnClipStaysInsideItsBoundsAndIsUndoneAfter) {
    red_.clip = true;
    const auto clipped = child(red_, {10, 10, 20, 20});
    // Created after the clipped child and so painted after it; a clip left behind would keep it
    // from showing at (25, 25).
    const auto next = child(blue_, {20, 20, 30, 30});
    WindowlessPeer::paintChildren(parent_, surface_.dc());
    EXPECT_EQ(surface_.pixel(10, 10), colorToRgb(clRed)) << "the clip moves with the child";
    EXPECT_EQ(surface_.pixel(11, 11), colorToRgb(clRed));
    // Inside the child's bounds and its fill, but past the 2 by 2 clip, which covers 10 and 11 on
    // each axis.
    EXPECT_EQ(surface_.pixel(12, 12), 0u);
    EXPECT_EQ(surface_.pixel(0, 0), 0u) << "a clip at the parent's corner";
    EXPECT_EQ(surface_.pixel(25, 25), colorToRgb(clBlue)) << "the next child is not clipped";
}

}  // namespace
}  // namespace tallymere::win32
