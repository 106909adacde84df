/*
 * Finds the ways to play a chord on a tuning, and names the chords that a given shape sounds.
 * FindVoicings moves a window of frets up the neck; in each one VoicingSearcher walks the strings,
 * cuts hopeless branches early and keeps scored candidates. The catalogue's tab then joins them,
 * and packed keys put them in order, lower scores first within a group. NamesOfShape goes the
 * other way, testing the shape's tones against a table of chords built once. Both directions treat
 * sets of pitch classes as bit masks, with C as bit 0 and B as bit 11.
 */
#include "chords/Voicing.h"

#include "chords/ChordName.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// In C++ the remainder keeps the sign of the dividend, so -1 % 12 is -1; adding 12 and reducing
// again gives 11. Bit needs this, since a shift by a negative count is undefined.
int Wrap(int value)
{
    return ((value % 12) + 12) % 12;
}

unsigned Bit(int pitchClass)
{
    return 1u << Wrap(pitchClass);
}

std::string Quote(std::string_view text)
{
    constexpr std::size_t kLongest = 24;
    if (text.size() <= kLongest)
        return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kLongest)) + "...\"";
}

// Set bits, few of them: without a popcount instruction std::popcount calls out.
int Bits(unsigned mask)
{
    // `mask & (mask - 1)` clears the lowest set bit, so the loop runs once per set bit: binary
    // 1010 becomes 1000, then 0, and the count is 2.
    int count = 0;
    for (; mask != 0; mask &= mask - 1)
        ++count;
    return count;
}

bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Looser than ReadTabNotation: it takes any number of strings, a capital X, and dashes even where
// all frets are below 10. `frets` is written on success alone.
bool ReadFrets(std::string_view text, int strings, Frets& frets, std::string& error)
{
    const std::string count = std::to_string(strings) + " strings";
    if (text.empty()) {
        error = "no tab given";
        return false;
    }
    // Three bytes a string at most ("24-"): anything longer is no tab.
    if (text.size() > static_cast<std::size_t>(strings) * 3) {
        error = "tab " + Quote(text) + " is too long for " + count;
        return false;
    }
    Frets read;
    if (text.find('-') == std::string_view::npos) {
        for (const char c : text) {
            if (c == 'x' || c == 'X')
                read.push_back(TabString::kMuted);
            else if (c >= '0' && c <= '9')
                read.push_back(c - '0');
            else {
                error = "tab " + Quote(text) + ": \"" + std::string(1, c) +
                        "\" is neither \"x\" (muted) nor a fret";
                return false;
            }
        }
    } else {
        std::size_t pos = 0;
        while (true) {
            // std::min turns npos into the text's length, so the last field ends there and the
            // loop stops. A trailing dash, as in "0-2-", leaves one more, empty field, which is
            // refused as no fret.
            const std::size_t dash = std::min(text.find('-', pos), text.size());
            const std::string_view field = text.substr(pos, dash - pos);
            if (field == "x" || field == "X") {
                read.push_back(TabString::kMuted);
            } else if (AllDigits(field) && field.size() <= 2 && (field.size() == 1 || field[0] != '0')) {
                // The test above lets one or two digits through, so std::stoi can neither throw
                // nor overflow here.
                const int fret = std::stoi(std::string(field));
                if (fret > TabString::kHighestFret) {
                    error = "tab " + Quote(text) + ": fret " + std::string(field) + " is above fret " +
                            std::to_string(TabString::kHighestFret);
                    return false;
                }
                read.push_back(fret);
            } else {
                error = "tab " + Quote(text) + ": " + Quote(field) + " is neither \"x\" (muted) nor a fret";
                return false;
            }
            if (dash == text.size())
                break;
            pos = dash + 1;
        }
    }
    if (static_cast<int>(read.size()) != strings) {
        error =
            "tab " + Quote(text) + " has " + std::to_string(read.size()) + " strings, the tuning " + count;
        return false;
    }
    frets = std::move(read);
    return true;
}

std::string FretsText(const Frets& frets)
{
    // The same rule as TabString::ToText, for any number of strings: one fret of 10 or more joins
    // all of them with dashes.
    const bool joined = std::any_of(frets.begin(), frets.end(), [](int f) { return f >= 10; });
    std::string text;
    for (const int fret : frets) {
        if (joined && !text.empty())
            text += '-';
        text += fret < 0 ? std::string("x") : std::to_string(fret);
    }
    return text;
}

std::vector<int> SoundingNotes(const Frets& frets, const Tuning& tuning, int capo)
{
    std::vector<int> notes;
    // Stops at the shorter of the two lists. Frets count from the capo, so a string tuned to 40
    // with capo 2 and fret 3 sounds 45.
    for (std::size_t s = 0; s < frets.size() && s < tuning.notes.size(); ++s)
        if (frets[s] >= 0)
            notes.push_back(tuning.notes[s] + capo + frets[s]);
    return notes;
}

namespace {

// What the score needs of a chord, as masks of pitch classes.
struct ScoredChord {
    unsigned optional = 0;
    unsigned freelyDoubled = 0;  // root and fifth
    bool powerChord = false;

    explicit ScoredChord(const ChordToneSet& chord)
    {
        for (const ChordTone& tone : chord.optional)
            optional |= Bit(tone.pitchClass);
        // The fifth is taken as 7 semitones above the root whether or not the chord has that tone;
        // for root A, 9 + 7 = 16 wraps to 4, which is E.
        freelyDoubled = Bit(chord.root.pitchClass) | Bit(chord.root.pitchClass + 7);
        powerChord = chord.powerChord;
    }
};

// Adds up what makes a shape hard or thin, so lower is better and open strings can push it below
// zero. A major as x02220, with three fingers, no barre and no capo: span 0, fingers 3, left-out
// low string 1, two open strings -2, second fret 0.6, together 2.6. At least one string must
// sound, because firstSounding indexes a table below.
double Score(const ScoredChord& chord, const int* frets, std::size_t strings, int fingerCount,
             const std::optional<Barre>& barre, const int* notes, std::size_t noteCount, int capo)
{
    // 0 stands for "nothing fretted yet", which cannot be mistaken for a fret because open strings
    // are skipped here.
    int lowest = 0;
    int highest = 0;
    int open = 0;
    int firstSounding = -1;
    int lastSounding = -1;
    int inner = 0;
    for (std::size_t s = 0; s < strings; ++s) {
        const int fret = frets[s];
        if (fret > 0) {
            lowest = lowest == 0 ? fret : std::min(lowest, fret);
            highest = std::max(highest, fret);
        }
        open += fret == 0 ? 1 : 0;
        if (fret >= 0) {
            if (firstSounding < 0)
                firstSounding = static_cast<int>(s);
            else
                inner += static_cast<int>(s) - lastSounding - 1;
            lastSounding = static_cast<int>(s);
        }
    }
    double score = 1.0 * (highest - lowest) + fingerCount;
    if (barre)
        score += 1.0 + 0.5 * (barre->strings - 2);
    // On six strings or more the lowest string or two are often left out;
    // more than that, or any on a smaller instrument, thins the chord.
    static constexpr double kBelowBass[] = {0, 1, 2.5, 5.5, 8.5, 11.5, 14.5, 17.5};
    const double belowBass = strings >= 6 ? kBelowBass[std::min(firstSounding, 7)] : 2.5 * firstSounding;
    score += belowBass + 4.0 * inner + 2.5 * (static_cast<int>(strings) - 1 - lastSounding);
    // An open string is worth a full point while the hand stays within the first four frets, and a
    // quarter of that higher up.
    score -= (highest <= 4 ? 1.0 : 0.25) * open;
    // Measured from the nut, not the capo: capo 2 with lowest fret 1 costs 0.6 * 2 = 1.2, as fret
    // 3 does without a capo.
    if (lowest > 0)
        score += 0.6 * (capo + lowest - 1);
    unsigned sounding = 0;
    int doubled = 0;
    for (std::size_t i = 0; i < noteCount; ++i) {
        const unsigned bit = 1u << (notes[i] % 12);
        // `sounding` holds the notes before this one, so the first of a pitch class is free and
        // later ones count, unless they are the root or fifth. A third heard three times counts
        // two, or 1.0 in the score.
        doubled += (sounding & bit & ~chord.freelyDoubled) != 0 ? 1 : 0;
        sounding |= bit;
    }
    const int missing = Bits(chord.optional & ~sounding);
    // Leaving out an optional tone costs 1, but 3 when two pitch classes or fewer remain and the
    // chord is not a power chord.
    score += missing * (Bits(sounding) <= 2 && !chord.powerChord ? 3.0 : 1.0);
    return score + 0.5 * doubled;
}

}  // namespace

// Goes through the same Score as the search, so results from both can be compared. `hand` and
// `notes` must belong to `frets` on the same tuning and capo; nothing here checks that.
double VoicingScore(const ChordToneSet& chord, const Frets& frets, const FingerPlan& hand,
                    const std::vector<int>& notes, int capo)
{
    return Score(ScoredChord(chord), frets.data(), frets.size(), hand.fingerCount, hand.barre, notes.data(),
                 notes.size(), capo);
}

namespace {

constexpr int kMostInnerMuted = 1;

// A voicing as the search keeps it: fixed arrays, so that keeping and
// ordering thousands of them allocates nothing; the voicings are made from
// them in their final order.
struct Candidate {
    // Places beyond the tuning's last string stay 0 in all candidates, which lets FindVoicings
    // compare whole arrays when it looks for the catalogue's tab.
    std::array<int, Tuning::kMostStrings> frets{};
    std::array<int, Tuning::kMostStrings> fingers{};
    std::optional<Barre> barre;
    int fingerCount = 0;
    int noteCount = 0;
    int bass = 0;
    bool inversion = false;
    bool fromCatalogue = false;
    double score = 0;
};

// Walks the strings low to high, each muted, open or fretted within one
// window of frets, and keeps the fingerings that are voicings of the chord.
class VoicingSearcher {
public:
    // The chord, the tuning and `found` are held by reference and must outlive the searcher. What
    // does not change between windows is worked out here once, so that Search can be called for
    // one window after another.
    VoicingSearcher(const ChordToneSet& chord, const Tuning& tuning, int capo, std::vector<Candidate>& found)
        : m_chord(chord), m_scored(chord), m_tuning(tuning), m_capo(capo), m_found(found),
          m_strings(static_cast<int>(tuning.notes.size()))
    {
        m_tones = chord.ToneMask();
        m_required = chord.RequiredMask();
        m_least = chord.powerChord ? 2 : 3;
        // A chord whose bass differs from its root demands that bass in Keep; other chords may
        // have any of their tones lowest.
        m_fixedBass = chord.bass.pitchClass != chord.root.pitchClass;
        m_reentrant = tuning.IsReentrant();
        m_frets.assign(tuning.notes.size(), TabString::kMuted);
    }

    // Every voicing whose lowest fretted note is at `base` (0: open strings only).
    void Search(int base, int top)
    {
        m_base = base;
        for (int s = 0; s < m_strings; ++s) {
            std::vector<int>& options = m_options[static_cast<std::size_t>(s)];
            // Being muted is open to all strings, so the options are never empty and the walk can
            // pass a string that has no fitting tone.
            options.assign(1, TabString::kMuted);
            const int open = m_tuning.notes[static_cast<std::size_t>(s)] + m_capo;
            // The step after 0 jumps to the window: base 5 and top 8 try 0, 5, 6, 7, 8. For base 0
            // it goes to fret 1 and breaks there, which leaves open strings alone.
            for (int fret = 0; fret <= top; fret = fret == 0 ? std::max(base, 1) : fret + 1) {
                if (fret > 0 && base == 0)
                    break;
                if ((m_tones & Bit(open + fret)) != 0)
                    options.push_back(fret);
            }
        }
        m_lastAtBase = -1;
        for (int s = 0; s < m_strings && base > 0; ++s) {
            const std::vector<int>& options = m_options[static_cast<std::size_t>(s)];
            if (std::find(options.begin(), options.end(), base) != options.end())
                m_lastAtBase = s;
        }
        m_atFret.fill(0);
        Walk(0, Walked{});
    }

private:
    // The walk's state: the tones sounding so far and on how many strings,
    // the fretted notes and the most at one fret, the last sounding string
    // and the muted strings between sounding ones.
    struct Walked {
        unsigned sounding = 0;
        int soundingCount = 0;
        int fretted = 0;
        // Notes at one fret may share a barre, so this gives the fewest fingers possible: five
        // fretted notes with three at one fret need at least 5 - 3 + 1 = 3.
        int mostAtOneFret = 0;
        int lastSounding = -1;
        int inner = 0;
    };

    // Settles one string per call and recurses to the next. `w` is handed on as a changed copy, so
    // going back needs no undoing for it, but m_frets and m_atFret are shared by all levels and
    // have to be kept in step by hand.
    void Walk(int string, const Walked& w)
    {
        // One finger a note, but for one barre: a bound no later note lowers.
        if (w.fretted - w.mostAtOneFret + (w.fretted > 0 ? 1 : 0) > FingeringCheck::kMostFingers)
            return;
        const int left = m_strings - string;
        // A string adds at most one pitch class. With two strings left, a branch that still lacks
        // three required tones cannot succeed, nor can one that would end with too few sounding
        // strings.
        if (Bits(m_required & ~w.sounding) > left || w.soundingCount + left < m_least)
            return;
        // This also keeps duplicates out: a shape with lowest fret 3 fits the window at 2 as well,
        // but is kept in the window at 3 alone. m_lastAtBase shows early that no later string can
        // supply the first fret.
        if (m_base > 0 && m_atFret[0] == 0 && string > m_lastAtBase)
            return;  // no note at the window's first fret: found in a lower window
        if (string == m_strings) {
            Keep();
            return;
        }
        const int open = m_tuning.notes[static_cast<std::size_t>(string)] + m_capo;
        for (const int fret : m_options[static_cast<std::size_t>(string)]) {
            m_frets[static_cast<std::size_t>(string)] = fret;
            if (fret < 0) {
                Walk(string + 1, w);
                continue;
            }
            Walked next = w;
            // Muted strings below the first sounding one are not inner, and those above the last
            // one never get here.
            if (w.lastSounding >= 0)
                next.inner += string - w.lastSounding - 1;
            if (next.inner > kMostInnerMuted)
                continue;
            next.lastSounding = string;
            next.sounding |= Bit(open + fret);
            ++next.soundingCount;
            if (fret > 0) {
                // The index runs from 0 to kVoicingSpan - 1, because FindVoicings sets `top` no
                // higher than base + kVoicingSpan - 1. A wider window would write past the array.
                int& at = m_atFret[static_cast<std::size_t>(fret - m_base)];
                next.mostAtOneFret = std::max(next.mostAtOneFret, ++at);
                ++next.fretted;
            }
            Walk(string + 1, next);
            // Takes this note back before the next option is tried; otherwise notes from finished
            // branches would count towards a barre and towards the window's first fret.
            if (fret > 0)
                --m_atFret[static_cast<std::size_t>(fret - m_base)];
        }
        m_frets[static_cast<std::size_t>(string)] = TabString::kMuted;
    }

    // Makes the tests that need a finished shape: required tones, a fixed bass and the real finger
    // plan. The plan is asked for last, once the tones are known to fit.
    void Keep()
    {
        unsigned sounding = 0;
        int lowestNote = 1000;
        std::array<int, Tuning::kMostStrings> notes{};
        std::size_t noteCount = 0;
        for (int s = 0; s < m_strings; ++s) {
            const int fret = m_frets[static_cast<std::size_t>(s)];
            if (fret < 0)
                continue;
            const int note = m_tuning.notes[static_cast<std::size_t>(s)] + m_capo + fret;
            notes[noteCount++] = note;
            sounding |= Bit(note);
            lowestNote = std::min(lowestNote, note);
        }
        if ((sounding & m_required) != m_required)
            return;
        // The bass is the lowest pitch, not the lowest string: on a ukulele's G4 C4 E4 A4 all open
        // it is C, from the second string.
        const int bass = Wrap(lowestNote);
        if (m_fixedBass && bass != m_chord.bass.pitchClass)
            return;
        Candidate c;
        std::copy(m_frets.begin(), m_frets.end(), c.frets.begin());
        c.fingerCount =
            FingeringCheck::PlanFingersInto(c.frets.data(), m_frets.size(), c.fingers.data(), c.barre);
        // Walk's count was the fewest fingers possible; the plan may need more, so the limit is
        // applied again.
        if (c.fingerCount > FingeringCheck::kMostFingers)
            return;
        c.noteCount = static_cast<int>(noteCount);
        c.bass = bass;
        // With a bass named by the chord, or on a re-entrant tuning, nothing is marked as an
        // inversion.
        c.inversion = !m_fixedBass && !m_reentrant && bass != m_chord.root.pitchClass;
        c.score = Score(m_scored, c.frets.data(), m_frets.size(), c.fingerCount, c.barre, notes.data(),
                        noteCount, m_capo);
        m_found.push_back(c);
    }

    const ChordToneSet& m_chord;
    ScoredChord m_scored;
    const Tuning& m_tuning;
    int m_capo;
    std::vector<Candidate>& m_found;
    int m_strings;
    unsigned m_tones = 0;
    unsigned m_required = 0;
    int m_least = 3;
    bool m_fixedBass = false;
    bool m_reentrant = false;
    int m_base = 0;
    // Stays -1 when no string can, and then Walk gives up the window at the first string.
    int m_lastAtBase = -1;  // the highest string that can sound the window's first fret
    Frets m_frets;
    std::array<std::vector<int>, Tuning::kMostStrings> m_options;
    std::array<int, kVoicingSpan> m_atFret{};
};

}  // namespace

std::vector<Voicing> FindVoicings(const ChordToneSet& chord, const Tuning& tuning,
                                  const VoicingSearch& search)
{
    const std::size_t strings = tuning.notes.size();
    // The fixed arrays in Candidate hold kMostStrings entries, so this has to come before any
    // search. Input out of range gives an empty list, not an error.
    if (strings < Tuning::kFewestStrings || strings > Tuning::kMostStrings || search.capo < 0 ||
        search.capo > Tuning::kHighestCapo)
        return {};
    std::vector<Candidate> found;
    found.reserve(512);
    // Frets count from the capo, so a capo takes its own number off the reachable ones.
    const int highest = kHighestVoicingFret - search.capo;
    VoicingSearcher searcher(chord, tuning, search.capo, found);
    for (int base = 0; base <= highest; ++base)
        searcher.Search(base, std::min(highest, base + kVoicingSpan - 1));

    // The catalogue's tab, where it is a voicing of this chord here.
    TabString tab;
    std::string error;
    // The tab is one for six strings in standard tuning without a capo, so it is considered in
    // that setting alone, and then needs to be readable and draw no objection from Judge.
    if (!search.catalogueTab.empty() && tuning.IsStandardGuitar() && search.capo == 0 &&
        TabString::Read(search.catalogueTab, tab, error) && FingeringCheck::Judge(chord, tab).empty()) {
        Candidate c;
        for (int s = 0; s < TabString::kStrings; ++s)
            c.frets[static_cast<std::size_t>(s)] = tab.Fret(s);
        auto same =
            std::find_if(found.begin(), found.end(), [&](const Candidate& f) { return f.frets == c.frets; });
        if (same == found.end()) {
            const Frets frets(c.frets.begin(), c.frets.begin() + TabString::kStrings);
            const FingerPlan hand = FingeringCheck::PlanFingers(frets);
            std::copy(hand.fingers.begin(), hand.fingers.end(), c.fingers.begin());
            c.barre = hand.barre;
            c.fingerCount = hand.fingerCount;
            const std::vector<int> notes = SoundingNotes(frets, tuning, 0);
            c.noteCount = static_cast<int>(notes.size());
            c.bass = Wrap(*std::min_element(notes.begin(), notes.end()));
            // Scored by the same weights as the searched shapes, although its group of 0 puts it
            // ahead of them whatever the result.
            c.score = VoicingScore(chord, frets, hand, notes, 0);
            found.push_back(c);
            // push_back may move the vector's storage and invalidate `same`, so the iterator is
            // taken anew.
            same = found.end() - 1;
        }
        same->fromCatalogue = true;
        // Clears the mark that Keep may have set, so the catalogue's shape carries the plain chord
        // name without a slash.
        same->inversion = false;
    }
    // Ordered by two numbers a candidate: the group, the score (every weight
    // is a whole number of twentieths) and the fuller chord in one, the frets
    // (low string first, 5 bits each) in the other.
    struct Key {
        std::uint64_t first;
        std::uint64_t frets;
        std::size_t index;
    };
    std::vector<Key> keys(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Candidate& c = found[i];
        const std::uint64_t group = c.fromCatalogue ? 0 : (c.inversion ? 2 : 1);
        // Rounding to whole twentieths makes equal scores compare equal despite floating-point
        // noise: 2.6 becomes 52. Adding 1 << 24 keeps negative scores positive, as a negative
        // number would turn huge when made unsigned.
        const auto score = static_cast<std::uint64_t>(std::llround(c.score * 20) + (1 << 24));
        // Smaller is fuller: six notes give 8 - 6 = 2, four give 4. It fills the low byte of the
        // key and so decides between equal scores alone.
        const auto fewer = static_cast<std::uint64_t>(Tuning::kMostStrings - c.noteCount);
        std::uint64_t frets = 0;
        // Adding 1 maps muted to 0, open to 1 and fret 24 to 25, which fits 5 bits; eight strings
        // take 40 of the 64. x02220 is packed as 0, 1, 3, 3, 3, 1, 0, 0.
        for (std::size_t s = 0; s < Tuning::kMostStrings; ++s)
            frets = frets << 5 | static_cast<std::uint64_t>(s < strings ? c.frets[s] + 1 : 0);
        keys[i] = {group << 60 | score << 8 | fewer, frets, i};
    }
    // No two candidates share the same frets, so the second number settles all ties and the order
    // does not depend on how std::sort treats equals.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.first != b.first ? a.first < b.first : a.frets < b.frets;
    });

    std::vector<Voicing> voicings(found.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Candidate& c = found[keys[i].index];
        Voicing& v = voicings[i];
        // Copies the tuning's own strings and drops the unused places at the end of the fixed
        // arrays.
        v.frets.assign(c.frets.begin(), c.frets.begin() + static_cast<std::ptrdiff_t>(strings));
        v.hand.fingers.assign(c.fingers.begin(), c.fingers.begin() + static_cast<std::ptrdiff_t>(strings));
        v.hand.barre = c.barre;
        v.hand.fingerCount = c.fingerCount;
        v.notes = SoundingNotes(v.frets, tuning, search.capo);
        v.bass = c.bass;
        v.inversion = c.inversion;
        v.name = c.inversion ? chord.name + "/" + chord.Spell(c.bass) : chord.name;
        v.score = c.score;
        v.fromCatalogue = c.fromCatalogue;
    }
    return voicings;
}

// ---- Names of a shape ----

namespace {

// The chords a shape is named by, plainest first.
const char* const kSuffixes[] = {
    "",    "m",    "5",     "7",    "maj7",  "m7",   "6",     "m6",     "sus4",  "sus2",
    "dim", "aug",  "dim7",  "m7b5", "7sus4", "add9", "madd9", "9",      "maj9",  "m9",
    "6/9", "m6/9", "mMaj7", "7b5",  "7#5",   "7b9",  "7#9",   "maj7#5", "add11", "11",
    "m11", "7#11", "9#11",  "13",   "maj13", "m13",  "7sus2", "9sus4",  "mMaj9",
};
constexpr std::size_t kSuffixCount = sizeof(kSuffixes) / sizeof(kSuffixes[0]);

int Accidentals(const ChordToneSet& chord)
{
    int count = 0;
    auto add = [&](const ChordTone& tone) {
        // Skips the letter itself and counts the signs after it, so a tone's name must not be
        // empty.
        count += static_cast<int>(std::count_if(tone.name.begin() + 1, tone.name.end(),
                                                [](char c) { return c == '#' || c == 'b'; }));
    };
    for (const ChordTone& tone : chord.required)
        add(tone);
    for (const ChordTone& tone : chord.optional)
        add(tone);
    return count;
}

struct NamedChord {
    ChordToneSet tones;
    unsigned all = 0;
    unsigned required = 0;
    // The index into kSuffixes. NamesOfShape uses it as a rank, so the order of that table decides
    // which of two equally good names comes first.
    std::size_t suffix = 0;
};

// Every root with every suffix, each root spelled with the fewest accidentals
// (on a tie, the usual key name: Db, Eb, F#, Ab, Bb).
std::vector<NamedChord> MakeChords()
{
    static const char* const kSpellings[12][2] = {
        {"C", nullptr}, {"Db", "C#"},   {"D", nullptr}, {"Eb", "D#"},   {"E", nullptr}, {"F", nullptr},
        {"F#", "Gb"},   {"G", nullptr}, {"Ab", "G#"},   {"A", nullptr}, {"Bb", "A#"},   {"B", nullptr},
    };
    std::vector<NamedChord> chords;
    for (int pc = 0; pc < 12; ++pc) {
        for (std::size_t i = 0; i < kSuffixCount; ++i) {
            NamedChord best;
            bool have = false;
            for (const char* root : kSpellings[pc]) {
                ChordToneSet tones;
                std::string error;
                // The null test has to come first, since a std::string cannot be made from a null
                // pointer. A name the reader refuses is passed over.
                if (root == nullptr || !ChordNameReader::Read(std::string(root) + kSuffixes[i], tones, error))
                    continue;
                // The strict comparison keeps the first spelling on a tie. C#m (C# E G#) has 2
                // accidentals and beats Dbm (Db Fb Ab) with 3; F# and Gb major tie at 3, so F#
                // stays.
                if (!have || Accidentals(tones) < Accidentals(best.tones)) {
                    best.tones = std::move(tones);
                    have = true;
                }
            }
            if (!have)
                continue;
            best.all = best.tones.ToneMask();
            best.required = best.tones.RequiredMask();
            best.suffix = i;
            chords.push_back(std::move(best));
        }
    }
    return chords;
}

const std::vector<NamedChord>& Chords()
{
    // The table is built on the first call and shared from then on, so that first call bears the
    // cost of reading all the names.
    static const std::vector<NamedChord> chords = MakeChords();
    return chords;
}

}  // namespace

// Collects the chords that explain the sounding tones, ranks them and returns the names, best
// first. Fewer than two notes give no names, and neither does a shape that no chord in the table
// fits.
std::vector<std::string> NamesOfShape(const Frets& frets, const Tuning& tuning, int capo)
{
    const std::vector<int> notes = SoundingNotes(frets, tuning, capo);
    if (notes.size() < 2)
        return {};
    unsigned sounding = 0;
    for (const int note : notes)
        sounding |= Bit(note);
    const int bass = Wrap(*std::min_element(notes.begin(), notes.end()));
    const unsigned upper = sounding & ~Bit(bass);
    const bool reentrant = tuning.IsReentrant();
    struct Fit {
        int group;
        bool lowRoot;
        std::size_t suffix;
        int root;
        std::string name;
    };
    std::vector<Fit> fits;
    for (const NamedChord& chord : Chords()) {
        const ChordToneSet& tones = chord.tones;
        // On a re-entrant tuning any chord passes as having its root in the bass, so no slash
        // names arise there.
        const bool rootBass = tones.root.pitchClass == bass || reentrant;
        // The shape may sound nothing outside the chord and may lack optional tones, but no
        // required one.
        if ((sounding & ~chord.all) == 0 && (chord.required & ~sounding) == 0) {
            const bool complete = sounding == chord.all;
            if (tones.powerChord && !complete)
                continue;
            // Lower is better: 0 and 1 sound all the chord's tones, 2 and 3 lack optional ones,
            // and the odd groups have another tone than the root in the bass. Group 4, below,
            // comes after them all.
            const int group = complete ? (rootBass ? 0 : 1) : (rootBass ? 2 : 3);
            fits.push_back({group, tones.root.pitchClass == bass, chord.suffix, tones.root.pitchClass,
                            rootBass ? tones.name : tones.name + "/" + tones.Spell(bass)});
        } else if (!reentrant && (chord.all & Bit(bass)) == 0 && upper == chord.all && !tones.powerChord) {
            // The bass is foreign to the chord and the other tones make it up exactly: D under C,
            // E and G gives "C/D". It ranks behind "Cadd9/D", which accounts for all four tones.
            fits.push_back(
                {4, false, chord.suffix, tones.root.pitchClass, tones.name + "/" + tones.Spell(bass)});
        }
    }
    std::sort(fits.begin(), fits.end(), [](const Fit& a, const Fit& b) {
        if (a.group != b.group)
            return a.group < b.group;
        // Makes a difference on re-entrant tunings alone, where one group can mix chords with and
        // without their root lowest. Elsewhere the group has settled this already.
        if (a.lowRoot != b.lowRoot)
            return a.lowRoot;
        if (a.suffix != b.suffix)
            return a.suffix < b.suffix;
        return a.root < b.root;
    });
    std::vector<std::string> names;
    // Runs after the sort, so of equal names the best-placed one stays.
    for (Fit& fit : fits)
        if (std::find(names.begin(), names.end(), fit.name) == names.end())
            names.push_back(std::move(fit.name));
    return names;
}

// ---- Tones by interval ----

namespace {

// The degree of `tone` above `root`: 1 to 7 by letter, 9, 11 and 13 for the
// tones named as extensions.
int DegreeOf(const ChordTone& root, const ChordTone& tone)
{
    static const std::string kLetters = "CDEFGAB";
    const std::size_t r = kLetters.find(root.name.empty() ? 'C' : root.name[0]);
    const std::size_t t = kLetters.find(tone.name.empty() ? 'C' : tone.name[0]);
    // 99 puts a tone whose letter is not found behind all the others.
    if (r == std::string::npos || t == std::string::npos)
        return 99;
    // Counts letters and ignores accidentals: from A (5) to C# (letter C, 0) is (0 + 7 - 5) % 7 +
    // 1 = 3, a third. Adding 7 before subtracting keeps the unsigned value from wrapping below
    // zero.
    int degree = static_cast<int>((t + 7 - r) % 7) + 1;
    const std::string& role = tone.role;
    // By letter a ninth is a 2, an eleventh a 4 and a thirteenth a 6; the role tells them apart,
    // and adding 7 gives 9, 11 and 13.
    if (role.find("ninth") != std::string::npos || role.find("eleventh") != std::string::npos ||
        role.find("thirteenth") != std::string::npos)
        degree += 7;
    return degree;
}

}  // namespace

std::vector<ChordTone> TonesByInterval(const ChordToneSet& chord)
{
    std::vector<ChordTone> tones = chord.required;
    tones.insert(tones.end(), chord.optional.begin(), chord.optional.end());
    // The sort is stable, so where two tones share a degree, as a flat and a sharp ninth do, they
    // keep their order, required before optional.
    std::stable_sort(tones.begin(), tones.end(), [&](const ChordTone& a, const ChordTone& b) {
        return DegreeOf(chord.root, a) < DegreeOf(chord.root, b);
    });
    const bool bassAmongThem = std::any_of(tones.begin(), tones.end(), [&](const ChordTone& tone) {
        return tone.pitchClass == chord.bass.pitchClass;
    });
    // A bass outside the chord goes last, whatever its interval; one that is already a chord tone,
    // like G in C/G, is not listed twice.
    if (!bassAmongThem)
        tones.push_back(chord.bass);
    return tones;
}

SoundedTones TonesSounded(const ChordToneSet& chord, const std::vector<int>& notes)
{
    unsigned sounding = 0;
    for (const int note : notes)
        sounding |= Bit(note);
    SoundedTones result;
    // Sorts the tones into two lists by pitch class, whatever the octave, and both keep the order
    // of TonesByInterval. Moving the tones out is fine because the loop runs over a temporary
    // copy, not over the chord.
    for (ChordTone& tone : TonesByInterval(chord))
        ((sounding & Bit(tone.pitchClass)) != 0 ? result.played : result.notPlayed)
            .push_back(std::move(tone));
    return result;
}
