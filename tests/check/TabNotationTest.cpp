/*
 * Pins down which guitar tabs TabNotationProblem accepts and the exact words it gives for the
 * others. One table holds tabs that must yield an empty text, the other pairs each faulty tab with
 * its full message. The cases share no state, so their order is free.
 */
#include "TabNotation.h"

#include <gtest/gtest.h>

namespace {

// Tabs in the notation pass.
TEST(TabNotationTest, AcceptsTheNotation)
{
    // Dashes come in once a single fret reaches 10, wherever it stands, as in 0-10-0-0-0-0; 24 is
    // the highest fret taken.
    for (const char* tab : {"x02220", "320003", "xxxxxx", "000000", "999999", "x-12-14-14-14-12",
                            "x-x-10-12-12-12", "24-x-x-x-x-x", "0-10-0-0-0-0", "x-x-x-x-x-10"})
        EXPECT_EQ(TabNotationProblem(tab), "") << tab;
}

// Anything else is named, with what is wrong with it.
TEST(TabNotationTest, NamesWhatIsWrong)
{
    // Where a tab has two faults, the rows fix which is told: "x02220 " has seven symbols, yet its
    // bad seventh is named, while "x-12-14-14-14-12-" is told of its 7 fields, not of the empty
    // last one. The twenty-digit fret exceeds 64 bits and must still be reported digit for digit.
    const struct {
        std::string tab;
        // Compared whole, so any rewording of a message must be repeated here.
        const char* problem;
    } cases[] = {
        {"", "the tab is empty"},
        {"x0222", "5 symbols, not 6"},
        {"x022200", "7 symbols, not 6"},
        {"x", "1 symbol, not 6"},
        {"X02220", "symbol 1 \"X\" is neither \"x\" nor a fret 0 to 9"},
        {"x0222o", "symbol 6 \"o\" is neither \"x\" nor a fret 0 to 9"},
        {"x02220 ", "symbol 7 \" \" is neither \"x\" nor a fret 0 to 9"},
        {" x02220", "symbol 1 \" \" is neither \"x\" nor a fret 0 to 9"},
        {"x0222\xC3\xA9", "symbol 6 \"\xC3\xA9\" is neither \"x\" nor a fret 0 to 9"},
        {"x0222\xE9", "symbol 6 \"\xC3\xA9\" is neither \"x\" nor a fret 0 to 9"},
        // Frets in brackets: the notation's way of writing the same tab.
        {"x(12)(14)(14)(14)(12)",
         "symbol 2 \"(\" is neither \"x\" nor a fret 0 to 9; write "
         "x-12-14-14-14-12: a fret of 10 or more goes between dashes, without brackets"},
        {"(10)x(12)(12)(12)x", "symbol 1 \"(\" is neither \"x\" nor a fret 0 to 9; write "
                               "10-x-12-12-12-x: a fret of 10 or more goes between dashes, without brackets"},
        {"x(2)(4)(4)(4)(2)", "symbol 2 \"(\" is neither \"x\" nor a fret 0 to 9; write "
                             "x24442: a fret of 10 or more goes between dashes, without brackets"},
        {"x(12)(14)(14)(14)", "symbol 2 \"(\" is neither \"x\" nor a fret 0 to 9; a fret of 10 or more "
                              "goes between dashes, without brackets, as in x-12-14-14-14-12"},
        {"x0222)", "symbol 6 \")\" is neither \"x\" nor a fret 0 to 9; a fret of 10 or more "
                   "goes between dashes, without brackets, as in x-12-14-14-14-12"},
        {"x-0-2-2-2-0", "joined by \"-\" though no fret is 10 or more; write the six symbols side by side"},
        {"x-12-14-14-14", "5 fields joined by \"-\", not 6"},
        {"x-12-14-14-14-12-", "7 fields joined by \"-\", not 6"},
        {"-x-12-14-14-14", "field 1 is empty"},
        {"x-12--14-14-12", "field 3 is empty"},
        {"x-012-14-14-14-12", "field 2 \"012\" has a leading zero"},
        {"25-x-x-x-x-x", "fret 25 in field 1 is above 24"},
        {"x-12-14-14-14-123", "fret 123 in field 6 is above 24"},
        {"x-12-14-14-14-99999999999999999999", "fret 99999999999999999999 in field 6 is above 24"},
        {"x-12-14-14-14-1a", "field 6 \"1a\" is neither \"x\" nor a fret number"},
        {"x-12-14-14-14-X", "field 6 \"X\" is neither \"x\" nor a fret number"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run shows every failing tab.
    for (const auto& c : cases)
        EXPECT_EQ(TabNotationProblem(c.tab), c.problem) << c.tab;
}

}  // namespace
