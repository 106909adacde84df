// A point on a drawn chord diagram read back as the string and fret it
// stands for, on the same geometry the painter draws with: what a click on
// the diagram means, and where the keyboard's cursor is drawn.

#include "ui/DiagramPainter.h"

#include "framework/Afx.h"
#include "tests/ui/StubBackend.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// 6 strings, frets 1 to 4, in a 300 by 200 box: the square is x 50 to 250,
// the strings stand at x 100, 120, ... 200, the rows are 30 pixels from y 40
// to 160, and the marks' band above the nut runs from y 8 to 40.
constexpr RECT kBox{0, 0, 300, 200};

DiagramGrid Grid(int strings, Handedness hand, int firstFret, int fretsShown)
{
    DiagramGrid grid;
    grid.strings = strings;
    grid.hand = hand;
    grid.firstFret = firstFret;
    grid.fretsShown = fretsShown;
    return grid;
}

struct SpotCase {
    const char* what;
    DiagramGrid grid;
    POINT point;
    std::optional<DiagramSpot> expected;
};

std::string Show(const std::optional<DiagramSpot>& spot)
{
    return spot ? std::to_string(spot->string) + " at " + std::to_string(spot->fret) : "nothing";
}

TEST(DiagramPainterTest, APointIsTheStringAndFretUnderIt)
{
    const DiagramGrid guitar = Grid(6, Handedness::Right, 1, 4);
    const DiagramGrid left = Grid(6, Handedness::Left, 1, 4);
    const DiagramGrid high = Grid(6, Handedness::Right, 5, 5);
    const DiagramGrid ukulele = Grid(4, Handedness::Right, 1, 4);
    const SpotCase cases[] = {
        {"the low string's first fret", guitar, {100, 55}, DiagramSpot{0, 1}},
        {"the high string's last fret", guitar, {200, 150}, DiagramSpot{5, 4}},
        {"just off the A string, second fret", guitar, {121, 85}, DiagramSpot{1, 2}},
        {"above the nut, nearer the D string", guitar, {149, 20}, DiagramSpot{2, 0}},
        {"above the nut, nearer the G string", guitar, {151, 20}, DiagramSpot{3, 0}},
        {"half a gap left of the low string", guitar, {90, 55}, DiagramSpot{0, 1}},
        {"further left: nothing", guitar, {89, 55}, std::nullopt},
        {"half a gap right of the high string", guitar, {209, 55}, DiagramSpot{5, 1}},
        {"further right: nothing", guitar, {211, 55}, std::nullopt},
        {"the top of the marks' band", guitar, {100, 8}, DiagramSpot{0, 0}},
        {"over the marks' band", guitar, {100, 7}, std::nullopt},
        {"the nut's last row of pixels", guitar, {100, 39}, DiagramSpot{0, 0}},
        {"the first fret's first row of pixels", guitar, {100, 40}, DiagramSpot{0, 1}},
        {"the last fret's last row of pixels", guitar, {100, 159}, DiagramSpot{0, 4}},
        {"the note names under the grid", guitar, {100, 170}, std::nullopt},
        {"beside the square, in the box", guitar, {20, 55}, std::nullopt},
        {"outside the box", guitar, {-5, -5}, std::nullopt},
        {"left-handed: the low string at the right", left, {200, 55}, DiagramSpot{0, 1}},
        {"left-handed: the high string at the left", left, {100, 85}, DiagramSpot{5, 2}},
        {"up the neck: the top row is fret 5", high, {120, 41}, DiagramSpot{1, 5}},
        {"up the neck: the middle row", high, {120, 100}, DiagramSpot{1, 7}},
        {"up the neck: the bottom row", high, {120, 159}, DiagramSpot{1, 9}},
        {"up the neck: above the first row is still above the nut", high, {120, 30}, DiagramSpot{1, 0}},
        {"four strings stand as far apart as six", ukulele, {120, 55}, DiagramSpot{0, 1}},
        {"four strings: nothing where a sixth would stand", ukulele, {100, 55}, std::nullopt},
        {"four strings: the last", ukulele, {180, 55}, DiagramSpot{3, 1}},
    };
    for (const SpotCase& c : cases) {
        EXPECT_EQ(Show(DiagramSpotAt(kBox, c.grid, c.point)), Show(c.expected)) << c.what;
    }
}

// No square to read, or no strings or rows on it: nothing is ever hit.
TEST(DiagramPainterTest, NothingIsHitWhereNothingIsDrawn)
{
    const DiagramGrid guitar = Grid(6, Handedness::Right, 1, 4);
    EXPECT_FALSE(DiagramSpotAt(RECT{10, 10, 10, 80}, guitar, {10, 40}).has_value());
    EXPECT_FALSE(DiagramSpotAt(kBox, Grid(0, Handedness::Right, 1, 4), {150, 55}).has_value());
    EXPECT_FALSE(DiagramSpotAt(kBox, Grid(6, Handedness::Right, 1, 0), {100, 55}).has_value());
}

// Each spot's box is read back as that spot from its middle, lies on its
// string, and boxes of one string's rows follow each other without a gap;
// spots the grid does not show have none.
TEST(DiagramPainterTest, EachSpotsBoxIsReadBackAsTheSpot)
{
    const RECT boxes[] = {kBox, {13, 7, 184, 140}, {0, 0, 97, 301}};
    const DiagramGrid grids[] = {Grid(6, Handedness::Right, 1, 4), Grid(6, Handedness::Left, 7, 5),
                                 Grid(4, Handedness::Right, 1, 4), Grid(8, Handedness::Left, 3, 6)};
    for (const RECT& box : boxes) {
        for (const DiagramGrid& grid : grids) {
            for (int s = 0; s < grid.strings; ++s) {
                int previousBottom = -1;
                for (int row = 0; row <= grid.fretsShown; ++row) {
                    const DiagramSpot spot{s, row == 0 ? 0 : grid.firstFret + row - 1};
                    const RECT cell = DiagramSpotBox(box, grid, spot);
                    SCOPED_TRACE(Show(spot) + " of " + std::to_string(grid.strings) + " strings in a box " +
                                 std::to_string(box.right - box.left) + " wide");
                    ASSERT_LT(cell.left, cell.right);
                    ASSERT_LT(cell.top, cell.bottom);
                    const POINT middle{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
                    EXPECT_EQ(Show(DiagramSpotAt(box, grid, middle)), Show(spot));
                    if (previousBottom >= 0) {
                        EXPECT_EQ(cell.top, previousBottom);
                    }
                    previousBottom = cell.bottom;
                }
            }
            const DiagramSpot unshown[] = {{-1, 0}, {grid.strings, 0}, {0, grid.firstFret + grid.fretsShown}};
            for (const DiagramSpot spot : unshown) {
                const RECT cell = DiagramSpotBox(box, grid, spot);
                EXPECT_EQ(cell.right - cell.left, 0) << Show(spot);
            }
        }
    }
}

// What the painter drew is read back as what it drew: each dot of a chord's
// diagram, as painted, is its string at its fret, and each "○" its string
// above the nut, for either hand and high on the neck.
class RecordingDots : public StubBackend {
public:
    struct Dot {
        RECT box;
        bool filled;
    };
    std::vector<Dot> dots;

    void PaintEllipse(HDC, const RECT& box, const PenStyle&, const BrushStyle& brush) override
    {
        dots.push_back({box, brush.visible});
    }
};

TEST(DiagramPainterTest, WhatIsDrawnIsReadBackAsItsStringAndFret)
{
    struct Case {
        const char* label;
        const char* tab;
        Handedness hand;
        RECT box;
        std::vector<DiagramSpot> expected;  // the dots, then the open strings, in drawing order
    };
    const Case cases[] = {
        {"C", "x32010", Handedness::Right, kBox, {{1, 3}, {2, 2}, {4, 1}, {3, 0}, {5, 0}}},
        {"C", "x32010", Handedness::Left, {20, 30, 260, 190}, {{1, 3}, {2, 2}, {4, 1}, {3, 0}, {5, 0}}},
        {"Am", "x-12-14-14-13-12", Handedness::Right, {0, 0, 150, 170}, {{2, 14}, {3, 14}, {4, 13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + (c.hand == Handedness::Left ? " left-handed" : ""));
        const ChordDiagram diagram = MakeChordDiagram(c.label, c.tab, c.hand);
        ASSERT_TRUE(diagram.drawn);
        RecordingDots backend;
        AfxSetBackend(&backend);
        CDC dc(reinterpret_cast<HDC>(&backend));
        PaintChordDiagram(dc, c.box, diagram);
        AfxSetBackend(nullptr);
        // The dots come before the open strings' circles read back.
        std::vector<DiagramSpot> dots;
        std::vector<DiagramSpot> open;
        for (const RecordingDots::Dot& dot : backend.dots) {
            const POINT middle{(dot.box.left + dot.box.right) / 2, (dot.box.top + dot.box.bottom) / 2};
            const std::optional<DiagramSpot> spot = DiagramSpotAt(c.box, diagram.grid, middle);
            ASSERT_TRUE(spot.has_value()) << middle.x << "," << middle.y;
            (dot.filled ? dots : open).push_back(*spot);
        }
        dots.insert(dots.end(), open.begin(), open.end());
        ASSERT_EQ(dots.size(), c.expected.size());
        for (std::size_t i = 0; i < dots.size(); ++i) {
            EXPECT_EQ(Show(dots[i]), Show(c.expected[i])) << i;
        }
    }
}

}  // namespace
