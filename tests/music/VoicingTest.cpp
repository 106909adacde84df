// Voicings of a chord in any tuning, names of a shape, and the tones a
// voicing sounds.
#include "chords/Voicing.h"
#include "chords/ChordCatalogue.h"
#include "chords/ChordName.h"
#include "ini/IniDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

ChordToneSet Chord(const std::string& name)
{
    ChordToneSet chord;
    std::string error;
    EXPECT_TRUE(ChordNameReader::Read(name, chord, error)) << name << ": " << error;
    return chord;
}

Tuning TuningNamed(const std::string& text)
{
    Tuning tuning;
    std::string error;
    EXPECT_TRUE(ReadTuning(text, tuning, error)) << error;
    return tuning;
}

std::vector<std::string> Tabs(const std::vector<Voicing>& voicings)
{
    std::vector<std::string> tabs;
    for (const Voicing& v : voicings)
        tabs.push_back(FretsText(v.frets));
    return tabs;
}

std::size_t Place(const std::vector<std::string>& tabs, const std::string& tab)
{
    return static_cast<std::size_t>(std::find(tabs.begin(), tabs.end(), tab) - tabs.begin());
}

struct FirstCase {
    const char* chord;
    const char* tuning;
    int capo;
    const char* first;  // the shape a teacher shows first
};

// Without the catalogue's help the open chords every book begins with come first.
TEST(VoicingTest, TheShapeATeacherShowsFirst)
{
    const FirstCase cases[] = {
        {"C", "standard", 0, "x32010"},
        {"G", "standard", 0, "320003"},
        {"D", "standard", 0, "xx0232"},
        {"A", "standard", 0, "x02220"},
        {"E", "standard", 0, "022100"},
        {"Am", "standard", 0, "x02210"},
        {"Em", "standard", 0, "022000"},
        {"Dm", "standard", 0, "xx0231"},
        {"E7", "standard", 0, "020100"},
        {"A7", "standard", 0, "x02020"},
        {"D7", "standard", 0, "xx0212"},
        {"C7", "standard", 0, "x32310"},
        {"Cmaj7", "standard", 0, "x32000"},
        {"Am7", "standard", 0, "x02010"},
        {"Dsus4", "standard", 0, "xx0233"},
        {"Dsus2", "standard", 0, "xx0230"},
        // Other instruments and tunings.
        {"C", "ukulele", 0, "0003"},
        {"A", "ukulele", 0, "2100"},
        {"G", "open g", 0, "x00000"},
        {"D", "open d", 0, "000000"},
        {"D", "drop d", 0, "000232"},
        // With a capo the shape is counted from it: D at capo 2 is the C shape.
        {"D", "standard", 2, "x32010"},
    };
    for (const FirstCase& c : cases) {
        SCOPED_TRACE(std::string(c.chord) + " in " + c.tuning + " capo " + std::to_string(c.capo));
        const std::vector<Voicing> voicings =
            FindVoicings(Chord(c.chord), TuningNamed(c.tuning), {c.capo, ""});
        ASSERT_FALSE(voicings.empty());
        EXPECT_EQ(FretsText(voicings.front().frets), c.first);
    }
}

// The barre chords are there too, behind the open ones.
TEST(VoicingTest, FindsTheBarreShapes)
{
    const std::vector<std::string> f = Tabs(FindVoicings(Chord("F"), TuningNamed("standard")));
    EXPECT_LT(Place(f, "133211"), f.size());
    EXPECT_LT(Place(f, "xx3211"), f.size());
    EXPECT_LT(Place(f, "x-8-10-10-10-8"), f.size());
    const std::vector<std::string> b = Tabs(FindVoicings(Chord("B"), TuningNamed("standard")));
    EXPECT_LT(Place(b, "x24442"), b.size());
    EXPECT_LT(Place(b, "799877"), b.size());
    const std::vector<std::string> bm = Tabs(FindVoicings(Chord("Bm"), TuningNamed("standard")));
    EXPECT_LT(Place(bm, "x24432"), Place(bm, "799777"));
}

// Every voicing found is a voicing: the fingering check accepts it, its hand
// has at most four fingers, its frets stay in one span up to fret 15.
TEST(VoicingTest, EveryVoicingPassesTheCheck)
{
    for (const char* name : {"C", "F#m7", "Bb7", "G/B", "Dsus4", "E7#9", "A5", "Cmaj9", "Fdim7"}) {
        const ChordToneSet chord = Chord(name);
        const std::vector<Voicing> voicings = FindVoicings(chord, TuningNamed("standard"));
        ASSERT_FALSE(voicings.empty()) << name;
        for (const Voicing& v : voicings) {
            TabString tab;
            std::string error;
            ASSERT_TRUE(TabString::Read(FretsText(v.frets), tab, error)) << error;
            ChordToneSet asNamed = chord;
            if (v.inversion)
                asNamed = Chord(v.name);
            EXPECT_EQ(FingeringCheck::Judge(asNamed, tab), std::vector<std::string>{})
                << name << " " << FretsText(v.frets);
            EXPECT_TRUE(v.hand.Playable());
            int lowest = 99;
            int highest = 0;
            for (const int fret : v.frets) {
                if (fret > 0) {
                    lowest = std::min(lowest, fret);
                    highest = std::max(highest, fret);
                }
            }
            EXPECT_LE(highest, kHighestVoicingFret);
            if (highest > 0) {
                EXPECT_LT(highest - lowest, kVoicingSpan);
            }
        }
    }
}

// Root position first, then inversions named with their bass; a slash name
// gets only its bass.
TEST(VoicingTest, InversionsFollowAndCarryTheirBass)
{
    const std::vector<Voicing> c = FindVoicings(Chord("C"), TuningNamed("standard"));
    const auto firstInversion =
        std::find_if(c.begin(), c.end(), [](const Voicing& v) { return v.inversion; });
    ASSERT_NE(firstInversion, c.end());
    EXPECT_TRUE(std::all_of(c.begin(), firstInversion, [](const Voicing& v) { return v.name == "C"; }));
    EXPECT_TRUE(std::all_of(firstInversion, c.end(), [](const Voicing& v) {
        return v.inversion && (v.name == "C/E" || v.name == "C/G");
    }));
    const std::vector<std::string> tabs = Tabs(c);
    EXPECT_LT(Place(tabs, "032010"), tabs.size());  // C/E
    EXPECT_LT(Place(tabs, "332010"), tabs.size());  // C/G

    const std::vector<Voicing> overG = FindVoicings(Chord("C/G"), TuningNamed("standard"));
    ASSERT_FALSE(overG.empty());
    for (const Voicing& v : overG) {
        EXPECT_EQ(v.name, "C/G");
        EXPECT_EQ(v.bass, 7);
    }
    EXPECT_EQ(FretsText(overG.front().frets), "332010");
}

// The catalogue's tab leads where it is a voicing of the chord in standard
// tuning without capo, and nowhere else.
TEST(VoicingTest, TheCatalogueTabLeads)
{
    const std::vector<Voicing> f = FindVoicings(Chord("F"), TuningNamed("standard"), {0, "133211"});
    EXPECT_EQ(FretsText(f.front().frets), "133211");
    EXPECT_TRUE(f.front().fromCatalogue);
    const std::vector<std::string> tabs = Tabs(f);
    EXPECT_EQ(std::count(tabs.begin(), tabs.end(), "133211"), 1);
    const std::vector<Voicing> capo = FindVoicings(Chord("F"), TuningNamed("standard"), {1, "133211"});
    EXPECT_FALSE(capo.front().fromCatalogue);
    const std::vector<Voicing> drop = FindVoicings(Chord("F"), TuningNamed("drop d"), {0, "133211"});
    EXPECT_FALSE(drop.front().fromCatalogue);
    // A tab that is not this chord does not lead.
    const std::vector<Voicing> wrong = FindVoicings(Chord("F"), TuningNamed("standard"), {0, "x32010"});
    EXPECT_FALSE(wrong.front().fromCatalogue);
}

// Every chord of the catalogue has voicings in standard tuning, led by the
// bundled tab wherever the fingering check accepts that tab as the chord.
TEST(VoicingTest, EveryCatalogueChordLedByItsOwnTab)
{
    CIniDocument bundled;
    bundled.SetFilePath(std::string(FRETLORE_SOURCE_DIR) + "/data/chords.ini");
    ASSERT_TRUE(bundled.LoadFile());
    const Tuning standard = TuningNamed("standard");
    int led = 0;
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        for (const ChordItem& item : list.items) {
            const std::string tab = bundled.GetEntry(list.letterSection, item.key);
            const ChordToneSet chord = Chord(item.label);
            const std::vector<Voicing> voicings = FindVoicings(chord, standard, {0, tab});
            ASSERT_FALSE(voicings.empty()) << item.label;
            TabString read;
            std::string error;
            const bool fits = TabString::Read(tab, read, error) && FingeringCheck::Judge(chord, read).empty();
            EXPECT_EQ(voicings.front().fromCatalogue, fits) << item.label << " " << tab;
            if (fits) {
                EXPECT_EQ(FretsText(voicings.front().frets), read.ToText()) << item.label;
                ++led;
            }
        }
    }
    EXPECT_GT(led, 200);  // nearly every bundled tab is a fingering of its chord
}

TEST(VoicingTest, SameAnswerEveryTime)
{
    const Tuning tuning = TuningNamed("dadgad");
    EXPECT_EQ(Tabs(FindVoicings(Chord("G"), tuning, {2, ""})),
              Tabs(FindVoicings(Chord("G"), tuning, {2, ""})));
}

// Eight strings and the highest capo: the search stays bounded and sane.
TEST(VoicingTest, BoundedOnAnyInstrument)
{
    const Tuning eight = TuningNamed("F#1 B1 E2 A2 D3 G3 B3 E4");
    const std::vector<Voicing> c = FindVoicings(Chord("C"), eight, {12, ""});
    for (const Voicing& v : c)
        for (const int fret : v.frets)
            EXPECT_LE(fret, kHighestVoicingFret - 12);
    EXPECT_FALSE(c.empty());
    // Four strings: the bass's C as root, third and fifth.
    EXPECT_EQ(FretsText(FindVoicings(Chord("C"), TuningNamed("bass")).front().frets), "x320");
}

struct NameCase {
    const char* tab;
    const char* tuning;
    int capo;
    const char* first;  // the best name
};

TEST(NamesOfShapeTest, NamesTheShapesOfAChordBook)
{
    const NameCase cases[] = {
        {"x32010", "standard", 0, "C"},
        {"022000", "standard", 0, "Em"},
        {"x02210", "standard", 0, "Am"},
        {"xx0212", "standard", 0, "D7"},
        {"335553", "standard", 0, "C/G"},
        {"x32000", "standard", 0, "Cmaj7"},
        {"320003", "standard", 0, "G"},
        {"x02220", "standard", 0, "A"},
        {"133211", "standard", 0, "F"},
        {"x24432", "standard", 0, "Bm"},
        {"x21202", "standard", 0, "B7"},
        {"022100", "standard", 0, "E"},
        {"x32310", "standard", 0, "C7"},
        {"xx0232", "standard", 0, "D"},
        {"x00232", "standard", 0, "D/A"},
        {"032010", "standard", 0, "C/E"},
        {"xx0233", "standard", 0, "Dsus4"},
        {"x02212", "standard", 0, "Am6"},
        {"x02020", "standard", 0, "A7"},
        {"x35343", "standard", 0, "Cm7"},
        {"x-7-9-9-9-7", "standard", 0, "E"},
        {"xx1212", "standard", 0, "D#dim7"},
        {"x3434x", "standard", 0, "Cm7b5"},
        {"x32033", "standard", 0, "Cadd9"},
        // The fewest accidentals: Bb7, Db, C#m, Eb.
        {"x13131", "standard", 0, "Bb7"},
        {"x46664", "standard", 0, "Db"},
        {"x46654", "standard", 0, "C#m"},
        {"x68886", "standard", 0, "Eb"},
        // A capo raises the name; other instruments.
        {"x32010", "standard", 2, "D"},
        {"0003", "ukulele", 0, "C"},
        {"2100", "ukulele", 0, "A"},
        {"x00000", "open g", 0, "G"},
        {"x02xxx", "standard", 0, "A5"},
        {"0xxx", "bass", 0, ""},
        {"000000", "open g", 0, "G/D"},
        {"x02010", "standard", 0, "Am7"},
        {"0000", "bass", 0, "A7sus4/E"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " in " + c.tuning);
        const Tuning tuning = TuningNamed(c.tuning);
        Frets frets;
        std::string error;
        ASSERT_TRUE(ReadFrets(c.tab, static_cast<int>(tuning.notes.size()), frets, error)) << error;
        const std::vector<std::string> names = NamesOfShape(frets, tuning, c.capo);
        EXPECT_EQ(names.empty() ? std::string() : names.front(), c.first);
    }
}

// Every name that fits, in order: complete, then inversions, then with a tone
// left out.
TEST(NamesOfShapeTest, OrdersTheNamesThatFit)
{
    Frets frets;
    std::string error;
    ASSERT_TRUE(ReadFrets("x02210", 6, frets, error));
    const std::vector<std::string> am = NamesOfShape(frets, TuningNamed("standard"), 0);
    ASSERT_GE(am.size(), 2u);
    EXPECT_EQ(am[0], "Am");
    EXPECT_LT(Place(am, "Am"), Place(am, "C6/A"));
    ASSERT_TRUE(ReadFrets("x32000", 6, frets, error));
    const std::vector<std::string> cmaj7 = NamesOfShape(frets, TuningNamed("standard"), 0);
    EXPECT_EQ(cmaj7.front(), "Cmaj7");
    EXPECT_LT(Place(cmaj7, "Em/C"), cmaj7.size());
    // A C6 over its own root before the Am7 it also is.
    ASSERT_TRUE(ReadFrets("x35555", 6, frets, error));
    const std::vector<std::string> c6 = NamesOfShape(frets, TuningNamed("standard"), 0);
    EXPECT_EQ(c6.front(), "C6");
    EXPECT_LT(Place(c6, "C6"), Place(c6, "Am7/C"));
    EXPECT_LT(Place(c6, "Am7/C"), c6.size());
}

struct BadTab {
    std::string text;
    int strings;
    const char* says;
};

TEST(ReadFretsTest, ReadsAndRefuses)
{
    Frets frets;
    std::string error;
    ASSERT_TRUE(ReadFrets("x-3-2-0-1-0", 6, frets, error));
    EXPECT_EQ(frets, (Frets{-1, 3, 2, 0, 1, 0}));
    ASSERT_TRUE(ReadFrets("24-24-24-24-24-24-24-24", 8, frets, error));
    EXPECT_EQ(FretsText(frets), "24-24-24-24-24-24-24-24");
    // Fret 24 on eight strings over a capo at 12: B E A D G B E A, over B.
    const std::vector<std::string> high = NamesOfShape(frets, TuningNamed("B0 E1 A1 D2 G2 B2 E3 A3"), 12);
    ASSERT_FALSE(high.empty());
    EXPECT_EQ(high.front(), "G6/9/B");
    const BadTab bad[] = {
        {"", 6, "no tab"},
        {"x3201", 6, "has 5 strings"},
        {"x32010", 4, "has 6 strings"},
        {"x32o10", 6, "\"o\""},
        {"x-3-2-0-1-", 6, "\"\""},
        {"x-25-2-0-1-0", 6, "above fret 24"},
        {"x-03-2-0-1-0", 6, "\"03\""},
        {std::string(1 << 20, '0'), 6, "too long"},
    };
    for (const BadTab& c : bad) {
        Frets kept{1, 2, 3};
        EXPECT_FALSE(ReadFrets(c.text, c.strings, kept, error)) << c.text.substr(0, 20);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_LT(error.size(), 200u);
        EXPECT_EQ(kept, (Frets{1, 2, 3}));
    }
}

// Notes in the chord's key, tones by interval, and what a voicing leaves out.
TEST(TonesTest, SpelledAndOrderedByInterval)
{
    auto names = [](const std::vector<ChordTone>& tones) {
        std::string text;
        for (const ChordTone& tone : tones)
            text += (text.empty() ? "" : " ") + tone.name;
        return text;
    };
    EXPECT_EQ(names(TonesByInterval(Chord("Bb7"))), "Bb D F Ab");
    EXPECT_EQ(names(TonesByInterval(Chord("C13"))), "C E G Bb D A");
    EXPECT_EQ(names(TonesByInterval(Chord("Dsus2"))), "D E A");
    EXPECT_EQ(names(TonesByInterval(Chord("Gsus4"))), "G C D");
    EXPECT_EQ(names(TonesByInterval(Chord("C6/9"))), "C E G A D");
    EXPECT_EQ(names(TonesByInterval(Chord("C/D"))), "C E G D");
    EXPECT_EQ(names(TonesByInterval(Chord("F#m7b5"))), "F# A C E");
    // G as 355xxx sounds G D G: the third is not played.
    const SoundedTones g = TonesSounded(Chord("G"), {43, 50, 55});
    EXPECT_EQ(names(g.played), "G D");
    ASSERT_EQ(g.notPlayed.size(), 1u);
    EXPECT_EQ(g.notPlayed.front().name, "B");
    EXPECT_EQ(g.notPlayed.front().role, "third");
}

}  // namespace
