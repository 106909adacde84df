// Where windows open: centred over their owner or their screen's work area,
// and kept inside that work area.

#include "framework/WindowPlacement.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Each expected corner is the owner's corner plus half the difference in size, then moved into the
// work area. For the owner near the right edge that is 800 + (200 - 300) / 2 = 750, pulled back to
// 1024 - 300 = 724.
TEST(WindowPlacementTest, CentredOverTheOwnerInsideTheWorkArea)
{
    const RECT screen{0, 0, 1024, 768};
    const RECT window{0, 0, 300, 200};
    // Halves round down even when negative: 400 + (100 - 301) / 2 is 299.5 and must give 299,
    // while plain C++ integer division would cut -100.5 to -100 and give 300.
    const struct {
        const char* name;
        RECT window;
        RECT over;
        // All zeros stands for an unknown work area, and the centred position is then kept as it
        // is.
        RECT workArea;
        POINT at;
    } cases[] = {
        {"on the work area itself", window, screen, screen, {362, 284}},
        {"on a work area below a top panel", window, {0, 30, 1024, 768}, {0, 30, 1024, 768}, {362, 299}},
        {"over an owner", window, {100, 100, 600, 500}, screen, {200, 200}},
        {"over an owner smaller than the window", window, {400, 300, 500, 350}, screen, {300, 225}},
        {"odd differences round down", {0, 0, 301, 201}, {0, 0, 1024, 768}, screen, {361, 283}},
        {"odd differences round down for a smaller owner",
         {0, 0, 301, 201},
         {400, 300, 500, 350},
         screen,
         {299, 224}},
        {"owner near the right edge", window, {800, 100, 1000, 300}, screen, {724, 100}},
        {"owner partly above the work area", window, {100, -100, 400, 100}, {0, 30, 1024, 768}, {100, 30}},
        {"owner partly off the left and bottom", window, {-200, 600, 100, 800}, screen, {0, 568}},
        {"window larger than the work area", {0, 0, 1100, 900}, screen, screen, {0, 0}},
        {"on a screen left of the first", window, {-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, {-790, 412}},
        {"work area unknown", window, {900, 700, 1200, 950}, {}, {900, 725}},
    };
    for (const auto& c : cases) {
        const POINT at = CentreOver(c.window, c.over, c.workArea);
        EXPECT_EQ(std::tie(at.x, at.y), std::tie(c.at.x, c.at.y)) << c.name;
    }
}

// The window moves no more than it must, and a window too large for the
// work area keeps its top-left corner (its caption) in it.
TEST(WindowPlacementTest, KeptInsideTheWorkArea)
{
    const RECT workArea{0, 30, 1024, 768};
    // When both limits cannot hold, the left and top ones win: a width of 1200 would put the left
    // edge at 1024 - 1200 = -176, but 0 is expected.
    const struct {
        const char* name;
        POINT topLeft;
        SIZE size;
        POINT at;
    } cases[] = {
        {"inside already", {10, 40}, {300, 200}, {10, 40}},
        {"past the right and bottom", {900, 700}, {300, 200}, {724, 568}},
        {"past the left and top", {-50, 0}, {300, 200}, {0, 30}},
        {"wider and taller than the work area", {-50, 500}, {1200, 800}, {0, 30}},
        {"exactly the work area", {5, 5}, {1024, 738}, {0, 30}},
    };
    for (const auto& c : cases) {
        const POINT at = KeepInside(c.topLeft, c.size, workArea);
        EXPECT_EQ(std::tie(at.x, at.y), std::tie(c.at.x, c.at.y)) << c.name;
    }
    // An empty work area must switch the limits off; applying its zeros would move this window to
    // 0, 0.
    const POINT unknown = KeepInside({-50, 900}, {300, 200}, RECT{});
    EXPECT_EQ(std::tie(unknown.x, unknown.y), std::make_tuple(-50, 900));
}

}  // namespace
