// The chord-name reader: labels and the tones they ask for.
#include "chords/ChordName.h"
#include "chords/ChordCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::set<std::string> words;
    for (std::string word; in >> word;)
        words.insert(word);
    return words;
}

std::set<std::string> Names(const std::vector<ChordTone>& tones)
{
    std::set<std::string> names;
    for (const ChordTone& tone : tones)
        names.insert(tone.name);
    return names;
}

struct NameCase {
    const char* label;
    const char* required;  // spelled as the chord spells them
    const char* optional;
    const char* bass;
    bool power;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c)
{
    return out << c.label;
}

class ChordNameTest : public testing::TestWithParam<NameCase> {};

// Each label yields exactly these required and optional tones and this bass.
TEST_P(ChordNameTest, ReadsTones)
{
    const NameCase& c = GetParam();
    ChordToneSet tones;
    std::string error;
    ASSERT_TRUE(ChordNameReader::Read(c.label, tones, error)) << error;
    EXPECT_EQ(Names(tones.required), Words(c.required));
    EXPECT_EQ(Names(tones.optional), Words(c.optional));
    EXPECT_EQ(tones.bass.name, c.bass);
    EXPECT_EQ(tones.powerChord, c.power);
    EXPECT_EQ(tones.root.name, tones.required.front().name);
}

const NameCase kNames[] = {
    // Plain triads, sevenths and extensions.
    {"A", "A C#", "E", "A", false},
    {"Am", "A C", "E", "A", false},
    {"Amaj", "A C#", "E", "A", false},
    {"Bb5", "Bb F", "", "Bb", true},
    {"Bdim", "B D F", "", "B", false},
    {"C#o", "C# E G", "", "C#", false},
    {"Bo7", "B D F Ab", "", "B", false},
    {"Eb+", "Eb G B", "", "Eb", false},
    {"A7", "A C# G", "E", "A", false},
    {"Cmaj7", "C E B", "G", "C", false},
    {"Bbm6", "Bb Db G", "F", "Bb", false},
    {"A9", "A C# G B", "E", "A", false},
    {"Fm9", "F Ab Eb G", "C", "F", false},
    {"A13", "A C# G F#", "E B", "A", false},
    {"C11", "C Bb F", "E G D", "C", false},
    {"B7#9", "B D# A C##", "F#", "B", false},
    {"D7b9", "D F# C Eb", "A", "D", false},
    {"A6sus4", "A D F#", "E", "A", false},
    {"G6sus2", "G A E", "D", "G", false},
    {"G+sus2", "G A D#", "", "G", false},
    // Added tones, by name and by number.
    {"A(add B)", "A C# B", "E", "A", false},
    {"C(add 9)", "C E D", "G", "C", false},
    {"Gsus2(add Eb)", "G A Eb", "D", "G", false},
    {"A(no 3rd)", "A E", "", "A", true},
    {"Dm(no 3rd)", "D A", "", "D", true},
    // Slash chords: the bass may be a chord tone or not.
    {"D/F#", "D F#", "A", "F#", false},
    {"A/G", "A C#", "E", "G", false},
    {"B5/C#", "B F#", "", "C#", true},
    {"Fm6/Ab", "F Ab D", "C", "Ab", false},
    {"D+/C", "D F# A#", "", "C", false},
    // Alternative names: the first counts.
    {"A#7 (Bb7)", "A# C## G#", "E#", "A#", false},
    {"Dbmaj (C#maj)", "Db F", "Ab", "Db", false},
    {"G#m (Abm)", "G# B", "D#", "G#", false},
    // The unusual labels of the catalogue.
    {"Asus11", "A D", "E", "A", false},
    {"Esus3", "E G#", "B", "E", false},
    {"F5i", "F C", "", "C", true},
    {"Dsus+4", "D G#", "A", "D", false},
    {"Gsus+4", "G C#", "D", "G", false},
    {"Bm7(-9/-5)", "B D F A C", "", "B", false},
    {"C+/G#(add B)", "C E G# B", "", "G#", false},
    {"Ao/C", "A C Eb", "", "C", false},
    {"Dm7-5", "D F Ab C", "", "D", false},
    {"F7+9", "F A Eb G#", "C", "F", false},
    {"C7sus", "C F Bb", "G", "C", false},
    {"Bsus", "B E", "F#", "B", false},
    {"Amsus2", "A B", "C E", "A", false},
    {"Am7sus4", "A D G", "C E", "A", false},
    {"Emsus4", "E A", "G B", "E", false},
};

INSTANTIATE_TEST_SUITE_P(Labels, ChordNameTest, testing::ValuesIn(kNames));

// The spellings in common use beyond the catalogue's own labels.
const NameCase kSpellings[] = {
    {"Cmin", "C Eb", "G", "C", false},
    {"C-", "C Eb", "G", "C", false},
    {"C-7", "C Eb Bb", "G", "C", false},
    {"CM", "C E", "G", "C", false},
    {"C\xCE\x94", "C E", "G", "C", false},
    {"CM7", "C E B", "G", "C", false},
    {"C\xCE\x94"
     "7",
     "C E B", "G", "C", false},
    {"C\xE2\x88\x86"
     "7",
     "C E B", "G", "C", false},
    {"Cmaj11", "C B F", "E G D", "C", false},
    {"Cmaj13", "C E B A", "G D", "C", false},
    {"C\xC2\xB0", "C Eb Gb", "", "C", false},
    {"C\xC2\xB0"
     "7",
     "C Eb Gb Bbb", "", "C", false},
    {"C\xC3\xB8", "C Eb Gb Bb", "", "C", false},
    {"C\xC3\xB8"
     "7",
     "C Eb Gb Bb", "", "C", false},
    {"Caug", "C E G#", "", "C", false},
    {"Caug7", "C E G# Bb", "", "C", false},
    {"Caug9", "C E G# Bb D", "", "C", false},
    {"C6/9", "C E A D", "G", "C", false},
    {"C69", "C E A D", "G", "C", false},
    {"Cm6/9", "C Eb A D", "G", "C", false},
    {"Cm(maj7)", "C Eb B", "G", "C", false},
    {"CmMaj7", "C Eb B", "G", "C", false},
    {"CmM7", "C Eb B", "G", "C", false},
    {"CmMaj9", "C Eb B D", "G", "C", false},
    {"CmM11", "C Eb B F", "G D", "C", false},
    {"C7sus4", "C F Bb", "G", "C", false},
    {"Cadd2", "C E D", "G", "C", false},
    {"Cadd4", "C E F", "G", "C", false},
    {"Cadd11", "C E F", "G", "C", false},
    {"Cm(add9)", "C Eb D", "G", "C", false},
    {"Cmadd9", "C Eb D", "G", "C", false},
    {"C7b5", "C E Gb Bb", "", "C", false},
    {"C7(#9)", "C E Bb D#", "G", "C", false},
    {"Cmaj7#5", "C E G# B", "", "C", false},
    {"C9b5", "C E Gb Bb D", "", "C", false},
    {"C9#11", "C E Bb D F#", "G", "C", false},
    {"C7b13", "C E Bb Ab", "G", "C", false},
    {"C7no3", "C G Bb", "", "C", true},
    {"C7omit3", "C G Bb", "", "C", true},
    {"C(no5)", "C E", "", "C", false},
    {"C7no5", "C E Bb", "", "C", false},
    {"Am/G", "A C", "E", "G", false},
    {"C/E", "C E", "G", "E", false},
};

INSTANTIATE_TEST_SUITE_P(Spellings, ChordNameTest, testing::ValuesIn(kSpellings));

// A name not understood: the message quotes the part, and a long one is cut.
TEST(ChordNameReaderTest, QuotesThePartNotUnderstood)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Cmaj7xyz", "\"xyz\""}, {"C7(#4)", "\"(#4)\""}, {"Cno4", "\"4\""},
        {"C/9", "\"/9\""},       {"Q7", "\"Q7\""},       {"C" + std::string(1 << 20, 'z'), "\xE2\x80\xA6"},
    };
    for (const auto& [label, quoted] : cases) {
        ChordToneSet tones;
        std::string error;
        EXPECT_FALSE(ChordNameReader::Read(label, tones, error)) << label.substr(0, 20);
        EXPECT_NE(error.find(quoted), std::string::npos) << error;
        EXPECT_LT(error.size(), 100u) << label.substr(0, 20);
    }
}

// Names that are no chord are refused with a reason, not misread.
TEST(ChordNameReaderTest, RefusesWhatIsNoChord)
{
    const char* const bad[] = {
        "",          "H",      "a",  "Am5",        "Csus5",    "C14",       "A/",    "A/H",    "Am(add",
        "Am(add X)", "C7(b4)", "Cx", "A#7 (Bbm7)", "A#7 (Bb7", "C5(add 9)", "F5i/G", "Cmaj7 ", "A/C#/E",
    };
    for (const char* label : bad) {
        ChordToneSet tones;
        std::string error;
        EXPECT_FALSE(ChordNameReader::Read(label, tones, error)) << label;
        EXPECT_FALSE(error.empty()) << label;
    }
}

// The note after a "/" that stands outside brackets, or "" when there is none.
std::string SlashBass(const std::string& label)
{
    const std::size_t slash = label.find('/');
    if (slash == std::string::npos || label.find('(') < slash)
        return {};
    return label.substr(slash + 1, label.find('(', slash) - slash - 1);
}

// Every label of the catalogue reads, its root is its list's letter, and its
// bass is the note after "/" or else the root.
TEST(ChordNameReaderTest, ReadsEveryCatalogueLabel)
{
    int read = 0;
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        for (const ChordItem& item : list.items) {
            ChordToneSet tones;
            std::string error;
            ASSERT_TRUE(ChordNameReader::Read(item.label, tones, error)) << item.label << ": " << error;
            EXPECT_EQ(tones.root.name[0], list.letter) << item.label;
            const std::string slashBass = SlashBass(item.label);
            if (!slashBass.empty()) {
                EXPECT_EQ(tones.bass.name, slashBass) << item.label;
            } else if (item.label != "F5i") {
                EXPECT_EQ(tones.bass.pitchClass, tones.root.pitchClass) << item.label;
            }
            EXPECT_GE(tones.required.size(), 2u) << item.label;
            ++read;
        }
    }
    EXPECT_EQ(read, ChordCatalogue::Get().ItemCount());
    EXPECT_EQ(read, 270);
}

// Notes are spelled by the chord: the third of A#7 is C##, a stranger to Am is B.
TEST(ChordNameReaderTest, SpellsNotesInTheChordsKey)
{
    ChordToneSet tones;
    std::string error;
    ASSERT_TRUE(ChordNameReader::Read("A#7", tones, error));
    EXPECT_EQ(tones.SpellNote(62), "C##4");
    EXPECT_EQ(tones.SpellNote(46), "A#2");
    ASSERT_TRUE(ChordNameReader::Read("Dm", tones, error));
    EXPECT_EQ(tones.Spell(10), "Bb");
    ASSERT_TRUE(ChordNameReader::Read("E", tones, error));
    EXPECT_EQ(tones.Spell(1), "C#");
    ASSERT_TRUE(ChordNameReader::Read("Cb", tones, error));
    EXPECT_EQ(tones.SpellNote(59), "Cb4");
}

// Of a label's two names, the one with fewer accidentals spells the tones;
// a label with one name, or a tie, keeps the first; what Read refuses,
// ReadPlainest refuses too.
TEST(ChordNameReaderTest, ReadsThePlainestOfTwoNames)
{
    const struct {
        const char* label;
        const char* root;
        const char* third;
    } cases[] = {
        {"A#7 (Bb7)", "Bb", "D"}, {"D#7 (Eb7)", "Eb", "G"}, {"G#7 (Ab7)", "Ab", "C"},
        {"Bb7 (A#7)", "Bb", "D"}, {"A#7", "A#", "C##"},     {"Gb (F#)", "Gb", "Bb"},
    };
    for (const auto& c : cases) {
        ChordToneSet tones;
        std::string error;
        ASSERT_TRUE(ChordNameReader::ReadPlainest(c.label, tones, error)) << c.label << ": " << error;
        EXPECT_EQ(tones.root.name, c.root) << c.label;
        ASSERT_GE(tones.required.size(), 2u) << c.label;
        EXPECT_EQ(tones.required[1].name, c.third) << c.label;
    }
    for (const char* label : {"A#7 (Bbm7)", "A#7 (Bb7", "Zz"}) {
        ChordToneSet tones;
        std::string error;
        EXPECT_FALSE(ChordNameReader::ReadPlainest(label, tones, error)) << label;
        EXPECT_FALSE(error.empty()) << label;
    }
}

}  // namespace
