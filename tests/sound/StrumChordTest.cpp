#include "sound/StrumChord.h"
#include "tests/sound/PitchEstimate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Standard tuning, low E to high E, as MIDI notes: E2 A2 D3 G3 B3 E4.
constexpr int kOpenNotes[] = {40, 45, 50, 55, 59, 64};
// The pitch may stray this far from the note.
constexpr double kToleranceCents = 3.0;

TabString Tab(const std::string& text)
{
    const TabReading reading = ReadTabNotation(text);
    EXPECT_FALSE(reading.problem.has_value()) << text;
    return reading.tab;
}

TabString Muting(TabString tab, int string)
{
    tab.SetFret(string, TabString::kMuted);
    return tab;
}

double ExpectedFrequency(const TabString& tab, int string)
{
    const int note = kOpenNotes[string] + tab.Fret(string);
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::size_t Onset(int string)
{
    return static_cast<std::size_t>(string) * kStrumSampleRate * 30 / 1000;
}

// What string `string` adds to the chord: the chord less the chord without it.
std::vector<double> StringOf(const TabString& tab, int string)
{
    const std::vector<std::int16_t> whole = StrumChord(tab);
    const std::vector<std::int16_t> without = StrumChord(Muting(tab, string));
    std::vector<double> alone(whole.size());
    for (std::size_t n = 0; n < whole.size(); ++n) {
        alone[n] = static_cast<double>(whole[n]) - without[n];
    }
    return alone;
}

// The pitch of `samples` in a stretch that starts 20 ms after `onset`.
double PitchAfter(const std::vector<double>& samples, std::size_t onset)
{
    const std::size_t start = onset + kStrumSampleRate / 50;
    const std::span<const double> stretch(samples.data() + start, kStrumSampleRate / 10);
    return EstimateFrequency(stretch, kStrumSampleRate, 70.0, 1500.0);
}

int Peak(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (const std::int16_t sample : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

class StrumPitchTest : public testing::TestWithParam<std::string> {};

// Each sounding string, heard from just after its own onset in the chord,
// sounds its note within a few cents, from the low E to fret 24 of the high E.
TEST_P(StrumPitchTest, EachStringSoundsItsNote)
{
    const TabString tab = Tab(GetParam());
    for (int string = 0; string < TabString::kStrings; ++string) {
        if (!tab.Sounds(string)) {
            continue;
        }
        const double expected = ExpectedFrequency(tab, string);
        const double measured = PitchAfter(StringOf(tab, string), Onset(string));
        const double cents = CentsBetween(measured, expected);
        EXPECT_LT(std::abs(cents), kToleranceCents)
            << GetParam() << " string " << string << ": " << measured << " Hz for " << expected << " Hz";
        RecordProperty("cents_" + std::to_string(string), std::to_string(cents));
    }
}

INSTANTIATE_TEST_SUITE_P(Chords, StrumPitchTest,
                         testing::Values("000000", "x32010", "320003", "8-10-10-9-8-8", "x-x-14-14-14-12",
                                         "x-x-x-17-20-24", "133211", "x-x-x-x-x-24"));

// A tab with every string muted is silence, start to end.
TEST(StrumChordTest, AllStringsMutedIsSilence)
{
    const std::vector<std::int16_t> samples = StrumChord(Tab("xxxxxx"));
    ASSERT_EQ(samples.size(), kStrumLength);
    EXPECT_EQ(Peak(samples), 0);
}

// Muting one string changes nothing before the pick reaches it, and leaves the
// pitch of every other string as it was.
TEST(StrumChordTest, MutingAStringChangesNothingElse)
{
    const TabString tab = Tab("320033");
    const std::vector<std::int16_t> whole = StrumChord(tab);
    for (int muted = 0; muted < TabString::kStrings; ++muted) {
        const TabString less = Muting(tab, muted);
        const std::vector<std::int16_t> without = StrumChord(less);
        ASSERT_EQ(without.size(), whole.size());
        EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + Onset(muted), without.begin())) << muted;
        EXPECT_NE(whole, without) << muted;
        for (int other = 0; other < TabString::kStrings; ++other) {
            if (other == muted) {
                continue;
            }
            const double cents =
                CentsBetween(PitchAfter(StringOf(less, other), Onset(other)), ExpectedFrequency(tab, other));
            EXPECT_LT(std::abs(cents), kToleranceCents) << "muted " << muted << ", string " << other;
        }
    }
}

// The pick reaches the strings from low to high, 30 ms apart: a string alone
// is silent until its onset and sounds from there.
TEST(StrumChordTest, StringsStartThirtyMillisecondsApart)
{
    for (int string = 0; string < TabString::kStrings; ++string) {
        TabString alone;
        alone.SetFret(string, 2);
        const std::vector<std::int16_t> samples = StrumChord(alone);
        const auto first =
            std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
        ASSERT_NE(first, samples.end()) << string;
        const auto start = static_cast<std::size_t>(first - samples.begin());
        EXPECT_GE(start, Onset(string)) << string;
        EXPECT_LT(start, Onset(string) + 10) << string;
    }
}

// Six strings at once never clip, yet the chord is loud enough to hear.
TEST(StrumChordTest, FullChordsDoNotClip)
{
    for (const char* text : {"000000", "022100", "133211", "320003", "24-24-24-24-24-24", "577655"}) {
        const int peak = Peak(StrumChord(Tab(text)));
        EXPECT_LT(peak, 32767) << text;
        EXPECT_GT(peak, 8000) << text;
    }
}

// About two seconds, fading to silence at the end rather than stopping with a click.
TEST(StrumChordTest, LastsAboutTwoSecondsAndFadesOut)
{
    const std::vector<std::int16_t> samples = StrumChord(Tab("x02220"));
    const double seconds = static_cast<double>(samples.size()) / kStrumSampleRate;
    EXPECT_GE(seconds, 1.8);
    EXPECT_LE(seconds, 2.2);
    const std::vector<std::int16_t> tail(samples.end() - kStrumSampleRate / 100, samples.end());
    EXPECT_LT(Peak(tail), 100);
    EXPECT_EQ(samples.back(), 0);
}

// The same tab gives the same samples every time; another tab does not.
TEST(StrumChordTest, SameTabSameSamples)
{
    EXPECT_EQ(StrumChord(Tab("x02220")), StrumChord(Tab("x02220")));
    EXPECT_NE(StrumChord(Tab("x02220")), StrumChord(Tab("x02210")));
}

// Any instrument: each string sounds the note it is given (a ukulele's
// re-entrant G4 first, a 7-string, eight strings high up), muted
// strings nothing; eight strings at once do not clip.
TEST(StrumChordTest, NotesOfAnyInstrument)
{
    const std::vector<std::vector<int>> instruments = {
        {67, 60, 64, 72},                                 // ukulele, C chord
        {42, 40, 45, 50, 55, 59, 64},                     // 7-string, its low B at fret 7
        {43, 50, TabString::kMuted, 62, 69, 76, 83, 88},  // eight strings, one muted
    };
    for (const std::vector<int>& strings : instruments) {
        const std::vector<std::int16_t> whole = StrumNotes(strings);
        ASSERT_EQ(whole.size(), kStrumLength);
        EXPECT_LT(Peak(whole), 32767);
        EXPECT_GT(Peak(whole), 5000);
        for (std::size_t string = 0; string < strings.size(); ++string) {
            if (strings[string] == TabString::kMuted) {
                continue;
            }
            std::vector<int> less = strings;
            less[string] = TabString::kMuted;
            const std::vector<std::int16_t> without = StrumNotes(less);
            std::vector<double> alone(whole.size());
            for (std::size_t n = 0; n < whole.size(); ++n) {
                alone[n] = static_cast<double>(whole[n]) - without[n];
            }
            const double expected = 440.0 * std::pow(2.0, (strings[string] - 69) / 12.0);
            const double cents = CentsBetween(PitchAfter(alone, Onset(static_cast<int>(string))), expected);
            EXPECT_LT(std::abs(cents), kToleranceCents) << strings.size() << " strings, string " << string;
        }
    }
    // Six strings sound as the tab does.
    EXPECT_EQ(StrumNotes({TabString::kMuted, 48, 52, 55, 60, 64}), StrumChord(Tab("x32010")));
    // Every string muted, or none given: silence.
    EXPECT_EQ(Peak(StrumNotes({TabString::kMuted, TabString::kMuted, TabString::kMuted, TabString::kMuted})),
              0);
    EXPECT_EQ(Peak(StrumNotes({})), 0);
}

}  // namespace

namespace {

// The estimator itself reads a pure tone to well within the tolerance above,
// so what the pitch tests measure is the synthesis, not the measuring.
TEST(PitchEstimateTest, ReadsAPureTone)
{
    for (const double hz : {82.41, 196.0, 659.26, 1318.5}) {
        std::vector<double> tone(kStrumSampleRate / 10);
        for (std::size_t n = 0; n < tone.size(); ++n) {
            tone[n] = std::sin(2 * 3.141592653589793 * hz * static_cast<double>(n) / kStrumSampleRate);
        }
        const double cents = CentsBetween(EstimateFrequency(tone, kStrumSampleRate, 70.0, 1500.0), hz);
        EXPECT_LT(std::abs(cents), 0.5) << hz;
    }
}

}  // namespace
