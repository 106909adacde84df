/*
 * Turns a chord's tab or voicing into strokes, circles, bars and texts in a unit square, and lists
 * the tones played and left out. Both entry points reduce their input to a DiagramInput, one entry
 * a string, and hand it to DiagramBuilder, which picks the fret window first and then appends
 * shapes in painting order. A tab that cannot be read takes another path: SayInWords fills the
 * shapes with lines of text and the builder is not run. Positions come from the DiagramGrid stored
 * in the diagram, so it must hold the window before anything is drawn.
 */
#include "chords/ChordDiagram.h"

#include "chords/ChordName.h"
#include "chords/FingeringCheck.h"
#include "chords/Voicing.h"
#include "text/DisplayText.h"

#include <algorithm>
#include <optional>

namespace {

// The layout of the unit square, top to bottom: the "×"/"○" row, the fret
// window, the note names (DiagramGrid). The left and right margins leave room
// for "12fr".
constexpr double kStringGap = DiagramGrid::kStringGap;
constexpr double kMarkY = DiagramGrid::kMarkY;
constexpr double kMarkRadius = 0.03;
constexpr double kGridTop = DiagramGrid::kTop;
constexpr double kGridBottom = DiagramGrid::kBottom;
constexpr double kNoteBaseline = 0.92;
constexpr double kTextSize = 0.07;
constexpr double kStringWidth = 0.006;
constexpr double kNutWidth = 0.024;
constexpr int kLeastFretsShown = 4;
constexpr std::size_t kLongestQuotedTab = 14;  // characters

// Where a text of `size` sits so that it looks centred on `centreY`.
double BaselineFor(double centreY, double size)
{
    // y grows downwards, so the baseline goes below the centre: size 0.07 at 0.5 gives 0.5252.
    return centreY + size * 0.36;
}

// What the builder draws: the frets, fingers and note names of any number of
// strings, low string first.
struct DiagramInput {
    std::vector<int> frets;  // TabString::kMuted, 0 for open, or a fret
    std::optional<Barre> barre;
    std::vector<int> fingers;        // 0 where no number is drawn
    std::vector<std::string> notes;  // "" when muted
};

class DiagramBuilder {
public:
    // Keeps references to the diagram and the input, so both must outlive the builder. The grid
    // gets its strings and hand before StringGap() is asked, since that call takes no arguments.
    DiagramBuilder(ChordDiagram& diagram, const DiagramInput& input, Handedness hand)
        : m_d(diagram), m_in(input), m_hand(hand), m_strings(static_cast<int>(input.frets.size()))
    {
        m_d.grid.strings = m_strings;
        m_d.grid.hand = m_hand;
        m_gap = m_d.grid.StringGap();
    }

    // The order matters: the grid must know the window before RowHeight() or FretCentreY() is
    // used, and shapes are painted as appended, so dots and barres land on top of the grid lines.
    void Build()
    {
        ChooseWindow();
        m_d.grid.firstFret = m_d.firstFret;
        m_d.grid.fretsShown = m_d.fretsShown;
        DrawGrid();
        DrawMarks();
        DrawFrettedNotes();
        DrawNoteNames();
    }

private:
    int Fret(int string) const { return m_in.frets[static_cast<std::size_t>(string)]; }
    double StringX(int string) const { return m_d.grid.StringX(string); }
    double RowHeight() const { return m_d.grid.RowHeight(); }
    double FretCentreY(int fret) const { return m_d.grid.FretCentreY(fret); }
    // The smallest limit wins. The last two keep a dot's diameter to 0.76 of a row and 0.84 of a
    // string gap, so neighbouring dots do not touch.
    double DotRadius() const { return std::min({0.04, RowHeight() * 0.38, m_gap * 0.42}); }

    // One rule for every shape, so the grid keeps its height from chord to
    // chord: as many rows as the fretted notes span, never fewer than four;
    // from the nut when those rows from the nut hold every fretted note, else
    // from the lowest fretted fret, labelled.
    void ChooseWindow()
    {
        int lowest = 0;
        int highest = 0;
        for (int s = 0; s < m_strings; ++s) {
            const int fret = Fret(s);
            if (fret > 0) {
                lowest = lowest == 0 ? fret : std::min(lowest, fret);
                highest = std::max(highest, fret);
            }
        }
        // x32010 spans frets 1 to 3, which gives four rows from the nut. 577655 spans 5 to 7, also
        // four rows, but 7 > 4, so the window starts at fret 5. With no fretted note both bounds
        // stay 0, which gives four rows from the nut.
        m_d.fretsShown = std::max(kLeastFretsShown, highest - lowest + 1);
        m_d.nut = highest <= m_d.fretsShown;
        m_d.firstFret = m_d.nut ? 1 : lowest;
    }

    void DrawGrid()
    {
        const double left = StringX(0);
        const double right = StringX(m_strings - 1);
        const double x0 = std::min(left, right);
        const double x1 = std::max(left, right);
        // Inclusive, because four rows need five lines.
        for (int row = 0; row <= m_d.fretsShown; ++row) {
            const double y = kGridTop + row * RowHeight();
            m_d.shapes.push_back(DiagramLine{{x0, y}, {x1, y}, kStringWidth});
        }
        for (int s = 0; s < m_strings; ++s)
            m_d.shapes.push_back(
                DiagramLine{{StringX(s), kGridTop}, {StringX(s), kGridBottom}, kStringWidth});
        if (m_d.nut) {
            // Thickens the top line upwards: the nut's centre lies 0.009 above kGridTop, so its
            // lower edge meets that of the fret line, 0.003 below kGridTop.
            const double y = kGridTop - kNutWidth / 2 + kStringWidth / 2;
            m_d.shapes.push_back(
                DiagramLine{{x0 - kStringWidth / 2, y}, {x1 + kStringWidth / 2, y}, kNutWidth});
            return;
        }
        const double gap = 0.07;  // clear of a barre's round end
        const bool right_ = m_hand == Handedness::Right;
        DiagramText start{{right_ ? x0 - gap : x1 + gap, BaselineFor(FretCentreY(m_d.firstFret), kTextSize)},
                          std::to_string(m_d.firstFret) + "fr",
                          right_ ? TextAnchor::End : TextAnchor::Start,
                          kTextSize};
        m_d.shapes.push_back(start);
    }

    // "×" over a muted string, "○" over an open one.
    void DrawMarks()
    {
        for (int s = 0; s < m_strings; ++s) {
            const double x = StringX(s);
            const double r = kMarkRadius * 0.9;
            if (Fret(s) == TabString::kMuted) {
                m_d.shapes.push_back(
                    DiagramLine{{x - r, kMarkY - r}, {x + r, kMarkY + r}, kStringWidth * 1.5});
                m_d.shapes.push_back(
                    DiagramLine{{x - r, kMarkY + r}, {x + r, kMarkY - r}, kStringWidth * 1.5});
            } else if (Fret(s) == 0) {
                m_d.shapes.push_back(DiagramCircle{{x, kMarkY}, kMarkRadius, false, kStringWidth * 1.5});
            }
        }
    }

    void DrawFrettedNotes()
    {
        const double r = DotRadius();
        const std::optional<Barre>& barre = m_in.barre;
        if (barre) {
            const double a = StringX(barre->lowString);
            const double b = StringX(barre->highString);
            const double y = FretCentreY(barre->fret);
            // The corner radius is half the bar's height, so each end is a half circle about its
            // outermost string; min and max keep the corners in order when the strings run right
            // to left.
            m_d.shapes.push_back(DiagramBar{{std::min(a, b) - r, y - r}, {std::max(a, b) + r, y + r}, r});
        }
        for (int s = 0; s < m_strings; ++s) {
            const int fret = Fret(s);
            if (fret <= 0)
                continue;
            const DiagramPoint centre{StringX(s), FretCentreY(fret)};
            // A barred string gets no dot of its own. In 577655 with a barre at fret 5 over all
            // six strings, the bar covers the 5s, while the 7, 7 and 6 get dots, appended after
            // the bar.
            const bool onBarre =
                barre && fret == barre->fret && s >= barre->lowString && s <= barre->highString;
            if (!onBarre)
                m_d.shapes.push_back(DiagramCircle{centre, r, true, 0});
            const int finger = m_in.fingers[static_cast<std::size_t>(s)];
            // A barre shows its finger number once, at its low string.
            if (finger != 0 && (!onBarre || s == barre->lowString)) {
                const double size = r * 1.5;
                m_d.shapes.push_back(DiagramText{{centre.x, BaselineFor(centre.y, size)},
                                                 std::to_string(finger),
                                                 TextAnchor::Middle,
                                                 size,
                                                 true});
            }
        }
    }

    void DrawNoteNames()
    {
        // 0.056 at the usual string gap, smaller in proportion when the gap is narrower, never
        // larger.
        const double size = kTextSize * 0.8 * std::min(1.0, m_gap / kStringGap);
        for (int s = 0; s < m_strings; ++s)
            if (!m_in.notes[static_cast<std::size_t>(s)].empty())
                m_d.shapes.push_back(DiagramText{{StringX(s), kNoteBaseline},
                                                 m_in.notes[static_cast<std::size_t>(s)],
                                                 TextAnchor::Middle,
                                                 size});
    }

    ChordDiagram& m_d;
    const DiagramInput& m_in;
    Handedness m_hand;
    int m_strings;
    double m_gap = kStringGap;
};

// The words that stand in for a picture, one text a line, centred.
void SayInWords(ChordDiagram& diagram, std::string_view tab)
{
    std::vector<std::string> lines = {"No diagram:"};
    if (tab.empty()) {
        diagram.problem = "no tab";
        lines.push_back("no tab");
    } else {
        // Cut between characters as they show, never inside one: the text
        // is UTF-8 from here on, so the ellipsis cannot turn it into mojibake.
        const std::u32string characters = DecodeForDisplay(tab);
        std::string shown;
        for (std::size_t i = 0; i < characters.size() && i < kLongestQuotedTab; ++i)
            AppendUtf8(shown, characters[i]);
        if (characters.size() > kLongestQuotedTab) {
            // Drops the spaces before the ellipsis. If the text is all spaces, find_last_not_of
            // returns npos, and npos + 1 wraps to 0, so everything is erased.
            shown.erase(shown.find_last_not_of(' ') + 1);
            shown += "\xE2\x80\xA6";  // …
        }
        // problem quotes the tab in full, while the picture gets the shortened text.
        diagram.problem = "\"" + std::string(tab) + "\" is not a tab";
        lines.push_back("\"" + shown + "\"");
        lines.push_back("is not a tab");
    }
    const double lineGap = kTextSize * 1.5;
    // Centres the block of lines on 0.5: three lines, 0.105 apart, stand at 0.395, 0.5 and 0.605.
    double y = 0.5 - lineGap * (static_cast<double>(lines.size()) - 1) / 2;
    for (std::string& line : lines) {
        diagram.shapes.push_back(
            DiagramText{{0.5, BaselineFor(y, kTextSize)}, std::move(line), TextAnchor::Middle, kTextSize});
        y += lineGap;
    }
}

}  // namespace

ChordDiagram MakeChordDiagram(std::string_view label, std::string_view tab, Handedness hand)
{
    ChordDiagram diagram;
    diagram.label = std::string(label);
    ChordToneSet chord;
    std::string error;
    // Read before the tab, so that a diagram in words still lists the chord's tones; a readable
    // tab replaces them with the tones it sounds.
    const bool named = ChordNameReader::ReadPlainest(label, chord, error);
    if (named)
        diagram.tones = TonesByInterval(chord);

    const TabReading reading = ReadTabNotation(tab);
    if (reading.problem.has_value()) {
        SayInWords(diagram, tab);
        return diagram;
    }
    diagram.drawn = true;
    diagram.tab = reading.tab;
    for (int s = 0; s < TabString::kStrings; ++s) {
        if (!diagram.tab.Sounds(s))
            continue;
        const int note = TabString::OpenNote(s) + diagram.tab.Fret(s);
        diagram.notes[static_cast<std::size_t>(s)] = named ? chord.Spell(note) : PitchClassName(note, false);
    }
    if (named) {
        SoundedTones sounded = TonesSounded(chord, diagram.tab.SoundingNotes());
        diagram.tones = std::move(sounded.played);
        diagram.notPlayed = std::move(sounded.notPlayed);
    }
    DiagramInput input;
    const HandShape shape = FingeringCheck::Hand(diagram.tab);
    input.barre = shape.barre;
    for (int s = 0; s < TabString::kStrings; ++s) {
        input.frets.push_back(diagram.tab.Fret(s));
        input.fingers.push_back(shape.fingers[static_cast<std::size_t>(s)]);
        input.notes.push_back(diagram.notes[static_cast<std::size_t>(s)]);
    }
    DiagramBuilder(diagram, input, hand).Build();
    return diagram;
}

ChordDiagram MakeVoicingDiagram(const ChordToneSet& chord, const Voicing& voicing, const Tuning& tuning,
                                int capo, Handedness hand)
{
    ChordDiagram diagram;
    diagram.label = voicing.name;
    diagram.drawn = true;
    DiagramInput input;
    input.frets = voicing.frets;
    input.barre = voicing.hand.barre;
    input.fingers = voicing.hand.fingers;
    // Pads missing fingers with 0, which draws no number; DrawFrettedNotes indexes fingers by
    // string and would otherwise read past the end.
    input.fingers.resize(voicing.frets.size(), 0);
    const std::vector<int> notes = SoundingNotes(voicing.frets, tuning, capo);
    // Muted strings use up no entry of notes, so it needs an index of its own: with x32010, string
    // 1 takes notes[0] and string 2 notes[1]. Should notes run short, the remaining strings get
    // empty names.
    std::size_t next = 0;
    for (const int fret : voicing.frets)
        input.notes.push_back(fret == TabString::kMuted || next >= notes.size() ? std::string()
                                                                                : chord.Spell(notes[next++]));
    SoundedTones sounded = TonesSounded(chord, notes);
    diagram.tones = std::move(sounded.played);
    diagram.notPlayed = std::move(sounded.notPlayed);
    DiagramBuilder(diagram, input, hand).Build();
    return diagram;
}
