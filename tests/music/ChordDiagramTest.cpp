#include "chords/ChordDiagram.h"
#include "chords/ChordName.h"
#include "chords/FingeringCheck.h"
#include "chords/Voicing.h"
#include "text/DisplayText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kNear = 1e-9;

// The picture read back as a player reads it: which string and fret each
// mark stands on, found from the drawn strings and frets alone.
struct ReadBack {
    std::string tab;         // low E first: "x", "0" or the fret, joined by "-"
    std::string barre;       // "fret:low-high" in strings (0 = low E), or ""
    std::string fingers;     // per string, low E first: the digit on it or "-"
    std::string notes;       // the names under the strings, low E first
    std::string startLabel;  // "7fr", or "" when the nut is drawn
    bool nut = false;
    bool startLabelOutside = false;  // left of the low E string, or right of it when mirrored
};

class PictureReader {
public:
    PictureReader(const ChordDiagram& d, Handedness hand, int strings = 6)
        : m_d(d), m_hand(hand), m_strings(strings)
    {}

    ReadBack Read()
    {
        FindGrid();
        std::vector<int> frets(static_cast<std::size_t>(m_strings), -2);  // -2: no mark at all
        std::map<int, std::string> fingers;
        std::map<int, std::string> notes;
        ReadBack out;
        int barreFret = 0;
        std::vector<int> barreStrings;
        for (const DiagramShape& shape : m_d.shapes) {
            if (const auto* line = std::get_if<DiagramLine>(&shape)) {
                if (line->from.x != line->to.x && line->from.y != line->to.y)
                    frets[String(line->from.x)] = -1;  // half of an "×"
                if (line->from.y == line->to.y && line->width > m_fretWidth)
                    out.nut = true;
            } else if (const auto* circle = std::get_if<DiagramCircle>(&shape)) {
                const int s = String(circle->centre.x);
                frets[s] = std::max(frets[s], circle->filled ? Fret(circle->centre.y) : 0);
            } else if (const auto* bar = std::get_if<DiagramBar>(&shape)) {
                const double y = (bar->topLeft.y + bar->bottomRight.y) / 2;
                std::vector<int> held;
                for (std::size_t i = 0; i < m_stringX.size(); ++i)
                    if (m_stringX[i] > bar->topLeft.x && m_stringX[i] < bar->bottomRight.x)
                        held.push_back(String(m_stringX[i]));
                std::sort(held.begin(), held.end());
                for (int s : held)
                    frets[s] = std::max(frets[s], Fret(y));
                out.barre = std::to_string(Fret(y)) + ":" + std::to_string(held.front()) + "-" +
                            std::to_string(held.back());
                barreFret = Fret(y);
                barreStrings = held;
            } else if (const auto* text = std::get_if<DiagramText>(&shape)) {
                if (text->light)
                    fingers[String(text->at.x)] = text->text;
                else if (text->at.y > m_fretY.back())
                    notes[String(text->at.x)] = text->text;
                else {
                    out.startLabel = text->text;
                    const double low = m_hand == Handedness::Right ? m_stringX.front() : m_stringX.back();
                    out.startLabelOutside = m_hand == Handedness::Right ? text->at.x < low : text->at.x > low;
                }
            }
        }
        // One number on a barre stands for every string it stops.
        for (int s : barreStrings)
            if (frets[s] == barreFret && fingers.count(barreStrings.front()))
                fingers[s] = fingers[barreStrings.front()];
        for (int s = 0; s < m_strings; ++s) {
            out.tab += (s == 0 ? "" : "-") + (frets[s] == -1 ? std::string("x") : std::to_string(frets[s]));
            out.fingers += fingers.count(s) ? fingers[s] : "-";
            if (notes.count(s))
                out.notes += (out.notes.empty() ? "" : " ") + notes[s];
        }
        return out;
    }

private:
    void FindGrid()
    {
        for (const DiagramShape& shape : m_d.shapes) {
            const auto* line = std::get_if<DiagramLine>(&shape);
            if (line == nullptr)
                continue;
            if (line->from.x == line->to.x)
                m_stringX.push_back(line->from.x);
            else if (line->from.y == line->to.y) {
                m_fretY.push_back(line->from.y);
                m_fretWidth = m_fretWidth == 0 ? line->width : std::min(m_fretWidth, line->width);
            }
        }
        std::sort(m_stringX.begin(), m_stringX.end());
        std::sort(m_fretY.begin(), m_fretY.end());
        // The nut is a thicker line over the first fret line: not a row of its own.
        m_fretY.erase(std::unique(m_fretY.begin(), m_fretY.end(),
                                  [](double a, double b) { return std::abs(a - b) < 0.02; }),
                      m_fretY.end());
        ASSERT_EQ(m_stringX.size(), static_cast<std::size_t>(m_strings));
        ASSERT_GE(m_fretY.size(), 5u);
    }

    // The string (0 = low E) nearest to `x`.
    int String(double x) const
    {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < m_stringX.size(); ++i)
            if (std::abs(m_stringX[i] - x) < std::abs(m_stringX[nearest] - x))
                nearest = i;
        const int column = static_cast<int>(nearest);
        return m_hand == Handedness::Right ? column : m_strings - 1 - column;
    }
    // The fret whose row holds `y`.
    int Fret(double y) const
    {
        for (std::size_t row = 0; row + 1 < m_fretY.size(); ++row)
            if (y > m_fretY[row] && y < m_fretY[row + 1])
                return m_d.firstFret + static_cast<int>(row);
        ADD_FAILURE() << "a dot outside the fret window at y " << y;
        return -3;
    }

    const ChordDiagram& m_d;
    Handedness m_hand;
    int m_strings;
    std::vector<double> m_stringX;
    std::vector<double> m_fretY;
    double m_fretWidth = 0;
};

struct DrawnCase {
    const char* label;
    const char* tab;
    Handedness hand;
    const char* pictured;  // the tab the picture shows, read back
    int firstFret;
    const char* startLabel;
    const char* barre;
    const char* fingers;
    const char* notes;
};

// Each tab drawn, then read back from the shapes alone.
TEST(ChordDiagramTest, DrawsWhatTheTabSays)
{
    const Handedness R = Handedness::Right;
    const Handedness L = Handedness::Left;
    const DrawnCase cases[] = {
        // open chord: three fingers, no barre needed
        {"A", "x02220", R, "x-0-2-2-2-0", 1, "", "", "--123-", "A E A C# E"},
        {"C", "x32010", R, "x-3-2-0-1-0", 1, "", "", "-32-1-", "C E G C E"},
        // barre: one finger across all six strings, the others above it
        {"F", "133211", R, "1-3-3-2-1-1", 1, "", "1:0-5", "134211", "F C F A C F"},
        {"Bbm", "x13321", R, "x-1-3-3-2-1", 1, "", "1:1-5", "-13421", "Bb F Bb Db F"},
        // high position: the window starts at the lowest fret, labelled
        {"A", "577655", R, "5-7-7-6-5-5", 5, "5fr", "5:0-5", "134211", "A E A C# E A"},
        // A-shape barre: the index across the lowest fret, 2-3-4 above it
        {"A", "x-12-14-14-14-12", R, "x-12-14-14-14-12", 12, "12fr", "12:1-5", "-12341", "A E A C# E"},
        // a muted inner string splits the hand: no barre across it
        {"A7", "5x565x", R, "5-x-5-6-5-x", 5, "5fr", "", "1-243-", "A G C# E"},
        // past the fourth fret: from the lowest fret, labelled, as high up the neck
        {"C#m", "x46654", R, "x-4-6-6-5-4", 4, "4fr", "4:1-5", "-13421", "C# G# C# E G#"},
        // left-handed: the same chord, strings mirrored
        {"A", "x02220", L, "x-0-2-2-2-0", 1, "", "", "--123-", "A E A C# E"},
        {"A", "577655", L, "5-7-7-6-5-5", 5, "5fr", "5:0-5", "134211", "A E A C# E A"},
        // all open or muted: the nut and four empty frets
        {"Em", "022000", R, "0-2-2-0-0-0", 1, "", "", "-12---", "E B E G B E"},
        // a label that cannot be read: the picture, with plain sharp names
        {"Zz9", "x13331", R, "x-1-3-3-3-1", 1, "", "1:1-5", "-12341", "A# F A# D F"},
    };
    for (const DrawnCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.tab + (c.hand == L ? " left" : " right"));
        const ChordDiagram d = MakeChordDiagram(c.label, c.tab, c.hand);
        ASSERT_TRUE(d.drawn);
        EXPECT_EQ(d.firstFret, c.firstFret);
        EXPECT_EQ(d.nut, c.firstFret == 1);
        const ReadBack back = PictureReader(d, c.hand).Read();
        EXPECT_EQ(back.tab, c.pictured);
        EXPECT_EQ(back.nut, d.nut);
        EXPECT_EQ(back.startLabel, c.startLabel);
        if (!back.startLabel.empty()) {
            EXPECT_TRUE(back.startLabelOutside);
        }
        EXPECT_EQ(back.barre, c.barre);
        EXPECT_EQ(back.fingers, c.fingers);
        EXPECT_EQ(back.notes, c.notes);
    }
}

// Where the grid starts and how many rows it has, by one rule: from the nut
// when the rows from the nut hold every fretted note, else from the lowest
// fretted fret; four rows unless the shape spans more. Read back from the
// drawn fret lines, not from the fields alone.
TEST(ChordDiagramTest, OneRuleForWhereTheGridStarts)
{
    struct WindowCase {
        const char* tab;
        int firstFret;  // 1: from the nut
        int rows;
    };
    const WindowCase cases[] = {
        {"000000", 1, 4},             // nothing fretted
        {"x32010", 1, 4},             // open C
        {"x24442", 1, 4},             // B: the highest fret is the fourth
        {"xx0234", 1, 4},             // open strings and a fourth fret
        {"466544", 4, 4},             // Ab: reaches the sixth fret
        {"x46464", 4, 4},             // C#7
        {"x46654", 4, 4},             // C#m
        {"577655", 5, 4},             // A: the same height as Ab and C#7
        {"0x7650", 5, 4},             // open strings above a high shape
        {"x-12-14-14-14-12", 12, 4},  // high up the neck
        {"1xxxx5", 1, 5},             // a stretch over five frets: five rows, from the nut
        {"x2xxx6", 2, 5},             // five frets wide, beyond the first five
        {"x02229", 2, 8},             // wider still
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.tab);
        const ChordDiagram d = MakeChordDiagram("A", c.tab, Handedness::Right);
        ASSERT_TRUE(d.drawn);
        EXPECT_EQ(d.firstFret, c.firstFret);
        EXPECT_EQ(d.nut, c.firstFret == 1);
        EXPECT_EQ(d.fretsShown, c.rows);
        std::vector<double> fretY;
        bool nutDrawn = false;
        double thinnest = 1;
        for (const DiagramShape& shape : d.shapes)
            if (const auto* line = std::get_if<DiagramLine>(&shape); line && line->from.y == line->to.y)
                thinnest = std::min(thinnest, line->width);
        for (const DiagramShape& shape : d.shapes) {
            const auto* line = std::get_if<DiagramLine>(&shape);
            if (line == nullptr || line->from.y != line->to.y)
                continue;
            if (line->width > thinnest)
                nutDrawn = true;
            else
                fretY.push_back(line->from.y);
        }
        EXPECT_EQ(fretY.size(), static_cast<std::size_t>(c.rows + 1));
        EXPECT_EQ(nutDrawn, c.firstFret == 1);
        const ReadBack back = PictureReader(d, Handedness::Right).Read();
        EXPECT_EQ(back.startLabel, c.firstFret == 1 ? "" : std::to_string(c.firstFret) + "fr");
    }
}

// The left-handed diagram is the right-handed one seen in a mirror.
TEST(ChordDiagramTest, LeftHandedMirrorsEveryShape)
{
    const ChordDiagram right = MakeChordDiagram("A7", "5x565x", Handedness::Right);
    const ChordDiagram left = MakeChordDiagram("A7", "5x565x", Handedness::Left);
    ASSERT_EQ(right.shapes.size(), left.shapes.size());
    for (std::size_t i = 0; i < right.shapes.size(); ++i) {
        if (const auto* dot = std::get_if<DiagramCircle>(&right.shapes[i])) {
            const auto* mirrored = std::get_if<DiagramCircle>(&left.shapes[i]);
            ASSERT_NE(mirrored, nullptr);
            EXPECT_NEAR(mirrored->centre.x, 1 - dot->centre.x, kNear);
            EXPECT_NEAR(mirrored->centre.y, dot->centre.y, kNear);
        }
    }
    EXPECT_EQ(right.notes, left.notes);  // the facts do not depend on the hand
}

// The notes under each string are spelled as the chord is named, and its
// tones come by role, the root first.
TEST(ChordDiagramTest, NamesNotesAndTonesAsTheChord)
{
    const ChordDiagram a = MakeChordDiagram("A", "x02220", Handedness::Right);
    EXPECT_EQ(a.notes, (std::array<std::string, 6>{"", "A", "E", "A", "C#", "E"}));
    const ChordDiagram bbm = MakeChordDiagram("Bbm", "x13321", Handedness::Right);
    EXPECT_EQ(bbm.notes[4], "Db");
    // A label with two names is spelled as the one with fewer accidentals;
    // a label with one name keeps its own key.
    const struct {
        const char* label;
        const char* tab;
        std::array<std::string, 6> notes;
    } spellings[] = {
        {"A#7 (Bb7)", "x13131", {"", "Bb", "F", "Ab", "D", "F"}},
        {"D#7 (Eb7)", "x68686", {"", "Eb", "Bb", "Db", "G", "Bb"}},
        {"G#7 (Ab7)", "464544", {"Ab", "Eb", "Gb", "C", "Eb", "Ab"}},
        {"C#7", "x46464", {"", "C#", "G#", "B", "E#", "G#"}},
        {"Gb (F#)", "244322", {"Gb", "Db", "Gb", "Bb", "Db", "Gb"}},  // a tie: the first
    };
    for (const auto& c : spellings) {
        EXPECT_EQ(MakeChordDiagram(c.label, c.tab, Handedness::Right).notes, c.notes) << c.label;
    }

    struct ToneCase {
        const char* label;
        const char* tab;
        std::vector<std::string> tones;      // "name role", by interval
        std::vector<std::string> notPlayed;  // the chord's tones the tab leaves out
    };
    const ToneCase cases[] = {
        {"A", "x02220", {"A root", "C# third", "E fifth"}, {}},
        {"Bbm", "x13321", {"Bb root", "Db third", "F fifth"}, {}},
        {"A#7 (Bb7)", "x13131", {"Bb root", "D third", "F fifth", "Ab seventh"}, {}},
        {"A7", "x02020", {"A root", "C# third", "E fifth", "G seventh"}, {}},
        {"D/F#", "2x0232", {"D root", "F# third", "A fifth"}, {}},
        {"C/D", "xx0010", {"C root", "E third", "G fifth", "D bass"}, {}},
        {"C9", "x32333", {"C root", "E third", "G fifth", "Bb seventh", "D ninth"}, {}},
        // A tone added by its letter is shown once, by its name.
        {"B(add E)", "x24440", {"B root", "D# third", "E added", "F# fifth"}, {}},
        // The tab leaves a tone out: it is said so, not listed.
        {"G", "355xxx", {"G root", "D fifth"}, {"B third"}},
        {"C7", "x32310", {"C root", "E third", "Bb seventh"}, {"G fifth"}},
        // A tab that is no tab: all the chord's tones.
        {"A7", "x0", {"A root", "C# third", "E fifth", "G seventh"}, {}},
        {"Zz9", "x02220", {}, {}},
    };
    auto said = [](const std::vector<ChordTone>& tones) {
        std::vector<std::string> words;
        for (const ChordTone& tone : tones)
            words.push_back(tone.name + " " + tone.role);
        return words;
    };
    for (const ToneCase& c : cases) {
        const ChordDiagram d = MakeChordDiagram(c.label, c.tab, Handedness::Right);
        EXPECT_EQ(said(d.tones), c.tones) << c.label << " " << c.tab;
        EXPECT_EQ(said(d.notPlayed), c.notPlayed) << c.label << " " << c.tab;
    }
}

// A tab that is not in the notation gives words, never a picture.
TEST(ChordDiagramTest, SaysInWordsWhatCannotBeDrawn)
{
    struct BadCase {
        const char* tab;
        const char* words;  // a line the diagram must show
    };
    const BadCase cases[] = {
        {"", "no tab"},
        {"x0222", "is not a tab"},
        {"x02220x", "is not a tab"},
        {"x-0-2-2-2-0", "is not a tab"},  // dashes where no fret needs them
        {"x-12-14-14-14-25", "is not a tab"},
        {"Cmaj7", "is not a tab"},
    };
    for (const BadCase& c : cases) {
        const ChordDiagram d = MakeChordDiagram("A", c.tab, Handedness::Right);
        EXPECT_FALSE(d.drawn) << c.tab;
        EXPECT_FALSE(d.problem.empty()) << c.tab;
        std::vector<std::string> lines;
        for (const DiagramShape& shape : d.shapes) {
            const auto* text = std::get_if<DiagramText>(&shape);
            ASSERT_NE(text, nullptr) << c.tab << ": only words are drawn";
            lines.push_back(text->text);
        }
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.words), lines.end()) << c.tab;
        EXPECT_EQ(d.notes, (std::array<std::string, 6>{})) << c.tab;
    }
    // A long text is cut short in the picture, whole in the problem.
    const ChordDiagram long_ = MakeChordDiagram("A", "this is not a tab at all", Handedness::Right);
    EXPECT_EQ(std::get<DiagramText>(long_.shapes[1]).text, "\"this is not a\xE2\x80\xA6\"");
    EXPECT_EQ(long_.problem, "\"this is not a tab at all\" is not a tab");
}

// A text too long for the picture is cut after 14 characters as they show,
// never inside one, and the words are UTF-8 whatever the file's bytes.
TEST(ChordDiagramTest, CutsTheWordsBetweenCharacters)
{
    const struct {
        const char* tab;
        const char* words;
    } cases[] = {
        {"abcdefghijklm\xC3\xA9xyz", "\"abcdefghijklm\xC3\xA9\xE2\x80\xA6\""},  // "é" the 14th character
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9",
         "\"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\""},  // 14 of them: 28 bytes, whole
        {"\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E"
         "abcdefghijk",
         "\"\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E"
         "abcdefghij\xE2\x80\xA6\""},  // four bytes each
        {"caf\xE9 caf\xE9 caf\xE9 caf\xE9",
         "\"caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9\xE2\x80\xA6\""},  // Windows-1252
        {"caf\xE9", "\"caf\xC3\xA9\""},
        {"abcdefghijklm  zzz", "\"abcdefghijklm\xE2\x80\xA6\""},  // no space before the ellipsis
        {"abcdefghijklmn", "\"abcdefghijklmn\""},                 // 14: whole
    };
    for (const auto& c : cases) {
        const ChordDiagram d = MakeChordDiagram("A", c.tab, Handedness::Right);
        ASSERT_EQ(d.shapes.size(), 3u) << c.tab;
        const std::string& words = std::get<DiagramText>(d.shapes[1]).text;
        EXPECT_EQ(words, c.words) << c.tab;
        EXPECT_TRUE(IsValidUtf8(words)) << c.tab;
    }
}

// Every shape lies inside the unit square.
TEST(ChordDiagramTest, StaysInTheUnitSquare)
{
    for (const char* tab : {"x02220", "x-12-14-14-14-12", "1-x-1-x-1-24", "", "000000"}) {
        for (Handedness hand : {Handedness::Right, Handedness::Left}) {
            for (const DiagramShape& shape : MakeChordDiagram("A", tab, hand).shapes) {
                std::vector<DiagramPoint> points;
                if (const auto* line = std::get_if<DiagramLine>(&shape))
                    points = {line->from, line->to};
                else if (const auto* circle = std::get_if<DiagramCircle>(&shape))
                    points = {{circle->centre.x - circle->radius, circle->centre.y - circle->radius},
                              {circle->centre.x + circle->radius, circle->centre.y + circle->radius}};
                else if (const auto* bar = std::get_if<DiagramBar>(&shape))
                    points = {bar->topLeft, bar->bottomRight};
                else
                    points = {std::get<DiagramText>(shape).at};
                for (const DiagramPoint& p : points) {
                    EXPECT_GE(p.x, 0.0) << tab;
                    EXPECT_LE(p.x, 1.0) << tab;
                    EXPECT_GE(p.y, 0.0) << tab;
                    EXPECT_LE(p.y, 1.0) << tab;
                }
            }
        }
    }
}

// A voicing's fret and finger as the reader writes them: "x", "0" or the
// fret joined by "-"; the finger digit or "-".
std::pair<std::string, std::string> Written(const Voicing& v)
{
    std::string tab;
    std::string fingers;
    for (std::size_t s = 0; s < v.frets.size(); ++s) {
        tab += (s == 0 ? "" : "-") + (v.frets[s] < 0 ? std::string("x") : std::to_string(v.frets[s]));
        const int finger = s < v.hand.fingers.size() ? v.hand.fingers[s] : 0;
        fingers += v.frets[s] > 0 && finger != 0 ? std::to_string(finger) : "-";
    }
    return {tab, fingers};
}

// Every voicing the finder gives, on 4 to 8 strings, drawn and read back:
// the picture shows its frets, its own fingers and its barre, mirrored too,
// and stays in the unit square.
TEST(VoicingDiagramTest, DrawsEachVoicingOnAnyInstrument)
{
    const std::pair<const char*, const char*> instruments[] = {
        {"Ukulele", "C"},
        {"Mandolin", "G7"},
        {"Bass", "A"},
        {"Drop D", "Dm"},
        {"DADGAD", "Gsus4"},
        {"B1 E2 A2 D3 G3 B3 E4", "F#m7"},
        {"F#1 B1 E2 A2 D3 G3 B3 E4", "Cmaj7"},
    };
    for (const auto& [name, chordName] : instruments) {
        Tuning tuning;
        ChordToneSet chord;
        std::string error;
        ASSERT_TRUE(ReadTuning(name, tuning, error)) << error;
        ASSERT_TRUE(ChordNameReader::Read(chordName, chord, error)) << error;
        const int strings = static_cast<int>(tuning.notes.size());
        const std::vector<Voicing> voicings = FindVoicings(chord, tuning);
        ASSERT_FALSE(voicings.empty()) << name << " " << chordName;
        for (const Voicing& v : voicings) {
            const auto [tab, fingers] = Written(v);
            SCOPED_TRACE(std::string(name) + " " + chordName + " " + tab);
            for (Handedness hand : {Handedness::Right, Handedness::Left}) {
                const ChordDiagram d = MakeVoicingDiagram(chord, v, tuning, 0, hand);
                ASSERT_TRUE(d.drawn);
                const ReadBack back = PictureReader(d, hand, strings).Read();
                EXPECT_EQ(back.tab, tab);
                if (v.hand.Playable()) {
                    EXPECT_EQ(back.fingers, fingers);
                }
                EXPECT_EQ(back.barre.empty(), !v.hand.barre.has_value());
                for (const DiagramShape& shape : d.shapes) {
                    if (const auto* line = std::get_if<DiagramLine>(&shape)) {
                        for (const DiagramPoint& p : {line->from, line->to}) {
                            EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1);
                        }
                    }
                }
            }
        }
    }
}

// The notes under the strings are the ones that sound, capo included, spelled
// as the chord; the tones are the ones the voicing plays.
TEST(VoicingDiagramTest, NamesTheSoundingNotes)
{
    struct Case {
        const char* tuning;
        int capo;
        const char* chord;
        const char* tab;    // the voicing looked for among the finder's, frets from the capo
        const char* notes;  // low string first
    };
    const Case cases[] = {
        {"Standard", 2, "D", "x-3-2-0-1-0", "D F# A D F#"},  // the C shape, two frets up
        {"Ukulele", 0, "C", "0-0-0-3", "G C E C"},
        {"Drop D", 0, "D", "0-0-0-2-3-2", "D A D A D F#"},
        {"Standard", 1, "Bb", "x-0-2-2-2-0", "Bb F Bb D F"},  // the A shape at capo 1, flats as Bb has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tuning) + " " + c.chord + " " + c.tab);
        Tuning tuning;
        ChordToneSet chord;
        std::string error;
        ASSERT_TRUE(ReadTuning(c.tuning, tuning, error));
        ASSERT_TRUE(ChordNameReader::Read(c.chord, chord, error));
        VoicingSearch search;
        search.capo = c.capo;
        const std::vector<Voicing> voicings = FindVoicings(chord, tuning, search);
        const auto found = std::find_if(voicings.begin(), voicings.end(),
                                        [&](const Voicing& v) { return Written(v).first == c.tab; });
        ASSERT_NE(found, voicings.end());
        const ChordDiagram d = MakeVoicingDiagram(chord, *found, tuning, c.capo, Handedness::Right);
        EXPECT_EQ(PictureReader(d, Handedness::Right, static_cast<int>(tuning.notes.size())).Read().notes,
                  c.notes);
        EXPECT_TRUE(d.notPlayed.empty());
        EXPECT_FALSE(d.tones.empty());
    }
}

// The hand the diagram numbers is playable exactly when the fingering check
// says so; it may use more fingers than the fewest the check counts (x13331:
// an index barre and three fingers, where the count lays a bar across fret 3).
TEST(FingeringCheckHandTest, HandUsesTheCheckedBarre)
{
    for (const char* text : {"xx0000", "x32010", "133211", "131211", "x13331", "1x1111", "101111",
                             "x-12-14-14-14-12", "x02229", "x54535", "577655", "x02220"}) {
        TabString tab;
        std::string error;
        ASSERT_TRUE(TabString::Read(text, tab, error)) << text;
        const HandShape hand = FingeringCheck::Hand(tab);
        const int needed = FingeringCheck::FingersNeeded(tab);
        if (hand.barre) {
            EXPECT_GE(hand.fingerCount, needed) << text;
        }
        EXPECT_EQ(hand.fingerCount <= FingeringCheck::kMostFingers, needed <= FingeringCheck::kMostFingers)
            << text;
    }
}

}  // namespace
