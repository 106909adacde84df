// The spoken form of a tab string, as a screen reader hears a tab box.
#include "chords/TabSpeech.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SpeechCase {
    const char* text;
    const char* spoken;  // empty: not in the notation, nothing to say
};

const SpeechCase kCases[] = {
    {"x02220", "x 0 2 2 2 0: low E muted, A open, D fret 2, G fret 2, B fret 2, high E open"},
    {"320003", "3 2 0 0 0 3: low E fret 3, A fret 2, D open, G open, B open, high E fret 3"},
    {"xx0232", "x x 0 2 3 2: low E muted, A muted, D open, G fret 2, B fret 3, high E fret 2"},
    {"xxxxxx", "x x x x x x: low E muted, A muted, D muted, G muted, B muted, high E muted"},
    // The joined form, as users' own files may write it: each fret said whole.
    {"x-12-14-14-14-12",
     "x 12 14 14 14 12: low E muted, A fret 12, D fret 14, G fret 14, B fret 14, high E fret 12"},
    {"", ""},
    {"Error!", ""},
    {"x0222", ""},
    {"x022200", ""},
    {"x 0 2 2 2 0", ""},
    {"x-0-2-2-2-0", ""},  // needless dashes: not how the notation writes it
    {"x-25-14-14-14-12", ""},
};

class TabSpeechTest : public ::testing::TestWithParam<SpeechCase> {};

TEST_P(TabSpeechTest, SaysEachString)
{
    EXPECT_EQ(SpokenTab(GetParam().text), std::string(GetParam().spoken));
}

INSTANTIATE_TEST_SUITE_P(Texts, TabSpeechTest, ::testing::ValuesIn(kCases));

}  // namespace
