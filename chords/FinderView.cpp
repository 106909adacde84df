/*
 * Turns a chord label or a typed shape into a FinderView: a picture with its texts, spoken words
 * and playable notes. FindChordVoicings searches once for a label, tab, tuning and capo, and
 * ViewOfVoicing then renders one entry of that result by index, so stepping through voicings needs
 * no new search. ViewOfShape works the other way, from frets to names, and needs no earlier call.
 * Both fall back to a diagram made of words, for an index out of range or a text that is no tab.
 */
#include "chords/FinderView.h"

#include "chords/ChordName.h"
#include "chords/DiagramSpeech.h"
#include "chords/FingeringCheck.h"
#include "text/DisplayText.h"

#include <algorithm>

namespace {

constexpr std::size_t kLongestQuotedText = 14;  // characters

// The open string's note without its octave: "E" of "E2", "Bb" of "Bb3".
std::string StringNote(const Tuning& tuning, std::size_t string)
{
    // The loop below strips a minus sign as well as digits, so that a negative octave goes too:
    // "E-1" becomes "E".
    std::string name = NoteWithOctave(tuning.notes[string], tuning.flats);
    while (!name.empty() && (name.back() == '-' || (name.back() >= '0' && name.back() <= '9')))
        name.pop_back();
    return name;
}

// The strings as players name them: by their open notes, the lowest and the
// highest "low" and "high" where another string shares their note.
std::vector<std::string> StringNames(const Tuning& tuning)
{
    std::vector<std::string> names;
    for (std::size_t s = 0; s < tuning.notes.size(); ++s)
        names.push_back(StringNote(tuning, s));
    const auto shared = [&](std::size_t s) { return std::count(names.begin(), names.end(), names[s]) > 1; };
    // This wraps round for a tuning without strings, but it is only used once names.size() > 1 has
    // been checked.
    const std::size_t last = names.size() - 1;
    // Both flags are worked out before either name changes. Renaming the front to "low E" first
    // would leave a lone "E" at the back, and it would no longer count as shared.
    const bool lowShared = !names.empty() && shared(0);
    const bool highShared = names.size() > 1 && shared(last);
    if (lowShared)
        names.front() = "low " + names.front();
    if (highShared)
        names.back() = "high " + names.back();
    return names;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

// The tones that sound come first and the ones left out follow, each on its own line as role and
// name. It reads only the diagram, so the diagram's lists must be final before this is called.
std::string TonesText(const ChordDiagram& diagram)
{
    std::vector<std::string> lines;
    for (const ChordTone& tone : diagram.tones)
        lines.push_back(tone.role + " " + tone.name);
    for (const ChordTone& tone : diagram.notPlayed)
        lines.push_back(tone.role + " " + tone.name + " not played");
    return Joined(lines, "\n");
}

// What each string sounds, with or without a capo: the MIDI notes, muted
// strings kMuted.
std::vector<int> StringNotes(const Frets& frets, const Tuning& tuning, int capo)
{
    // Frets count from the capo, so the capo's fret is added to each sounding string: open note 40
    // with capo 3 and fret 2 sounds 45. A muted string is tested first, because adding to kMuted
    // would turn it into a note. The shorter of the two lists sets the length.
    std::vector<int> notes;
    for (std::size_t s = 0; s < frets.size() && s < tuning.notes.size(); ++s)
        notes.push_back(frets[s] == TabString::kMuted ? TabString::kMuted
                                                      : tuning.notes[s] + capo + frets[s]);
    return notes;
}

// The notes a chord's spelling gives them, low string first, muted ones left out.
std::string NotesText(const std::vector<int>& strings, const ChordToneSet* chord)
{
    std::vector<std::string> names;
    for (const int note : strings) {
        // Without a chord there is no spelling to follow, so the plain sharp name is used.
        if (note != TabString::kMuted)
            names.push_back(chord != nullptr ? chord->Spell(note) : PitchClassName(note, false));
    }
    return Joined(names, " ");
}

// A picture in words, one text a line, centred, in the diagram's own sizes.
ChordDiagram WordsDiagram(std::string_view label, const std::vector<std::string>& lines, std::string problem)
{
    constexpr double kTextSize = 0.07;
    ChordDiagram diagram;
    diagram.label = std::string(label);
    diagram.problem = std::move(problem);
    const double lineGap = kTextSize * 1.5;
    // Centres the block of lines on 0.5: three lines with a gap of 0.105 stand at 0.395, 0.5 and
    // 0.605. The size is cast before 1 is subtracted, so an empty list cannot wrap round as an
    // unsigned number.
    double y = 0.5 - lineGap * (static_cast<double>(lines.size()) - 1) / 2;
    for (const std::string& line : lines) {
        diagram.shapes.push_back(
            DiagramText{{0.5, y + kTextSize * 0.36}, line, TextAnchor::Middle, kTextSize});
        y += lineGap;
    }
    return diagram;
}

// `text` in quotes, cut between characters with an ellipsis when it is long.
std::string Quoted(std::string_view text)
{
    // The limit counts decoded characters, not bytes, so a multi-byte character is never split. A
    // text of 14 characters is shown whole; one of 15 is shown as 14 and the ellipsis.
    const std::u32string characters = DecodeForDisplay(text);
    std::string shown;
    for (std::size_t i = 0; i < characters.size() && i < kLongestQuotedText; ++i)
        AppendUtf8(shown, characters[i]);
    if (characters.size() > kLongestQuotedText)
        shown += "\xE2\x80\xA6";  // …
    return "\"" + shown + "\"";
}

// "C" alone, or with a capo the shape as a player names it and what sounds:
// "Bb shape, sounds C".
std::string TitleWithCapo(const std::string& sounding, const Frets& frets, const Tuning& tuning, int capo)
{
    if (capo == 0)
        return sounding;
    // Capo 0 is passed on purpose: it names the shape as if there were no capo, while `sounding`
    // already holds the name with it. A shape that has no name of its own falls back to the
    // sounding name and the capo's fret.
    const std::vector<std::string> shapes = NamesOfShape(frets, tuning, 0);
    if (shapes.empty())
        return sounding + ", capo " + std::to_string(capo);
    return shapes.front() + " shape, sounds " + sounding;
}

// The spoken counterpart of TitleWithCapo: the same choice of shape and sounding names, each
// passed through SpokenChordName, but the capo's fret is said in both capo cases.
std::string SpokenTitle(const std::string& sounding, const Frets& frets, const Tuning& tuning, int capo)
{
    if (capo == 0)
        return SpokenChordName(sounding);
    const std::vector<std::string> shapes = NamesOfShape(frets, tuning, 0);
    const std::string at = "capo at fret " + std::to_string(capo);
    if (shapes.empty())
        return SpokenChordName(sounding) + ", " + at;
    return SpokenChordName(shapes.front()) + " shape, " + at + ", sounds " + SpokenChordName(sounding);
}

// An empty title, as for a shape without a name, adds no comma, so the speech starts with the
// frets.
std::string Spoken(const std::string& title, const Frets& frets, const Tuning& tuning,
                   const std::string& notes)
{
    std::string spoken = title.empty() ? std::string() : title + ", ";
    spoken += SpokenFrets(frets, tuning);
    if (!notes.empty())
        spoken += "; notes " + notes;
    return spoken;
}

// A tab of `strings` symbols to show how one is written: x32010 on six
// strings, 0003 on four; joined, x-10-12-12-12-10, x-10-10-10.
std::string ExampleTab(int strings, bool joined)
{
    if (strings == TabString::kStrings)
        return joined ? "x-10-12-12-12-10" : "x32010";
    if (joined) {
        std::string tab = "x";
        for (int s = 1; s < strings; ++s)
            tab += "-10";
        return tab;
    }
    // Open strings and a last fret 3; `strings` must be at least 1 here, since the count is cast
    // to an unsigned size.
    return std::string(static_cast<std::size_t>(strings - 1), '0') + "3";
}

}  // namespace

std::string SpokenFrets(const Frets& frets, const Tuning& tuning)
{
    const std::vector<std::string> names = StringNames(tuning);
    std::vector<std::string> symbols;
    std::vector<std::string> strings;
    // The symbols and the descriptions are collected in one pass, so both halves of the sentence
    // cover the same strings in the same order.
    for (std::size_t s = 0; s < frets.size() && s < names.size(); ++s) {
        const int fret = frets[s];
        symbols.push_back(fret == TabString::kMuted ? "x" : std::to_string(fret));
        strings.push_back(names[s] + " " +
                          (fret == TabString::kMuted ? "muted"
                           : fret == 0               ? "open"
                                                     : "fret " + std::to_string(fret)));
    }
    return Joined(symbols, " ") + ": " + Joined(strings, ", ");
}

ChordVoicings FindChordVoicings(std::string_view label, std::string_view tab, const Tuning& tuning, int capo)
{
    ChordVoicings v;
    v.label = std::string(label);
    v.tab = std::string(tab);
    v.tuning = tuning;
    v.capo = capo;
    // Set before the name is read: in standard tuning without a capo, a label the reader does not
    // know still returns with Count() at 1, and its bundled tab can be shown.
    v.bundledFirst = tuning.IsStandardGuitar() && capo == 0;
    std::string error;
    v.named = ChordNameReader::ReadPlainest(label, v.chord, error);
    if (!v.named)
        return v;
    VoicingSearch search;
    search.capo = capo;
    search.catalogueTab = v.tab;
    v.found = FindVoicings(v.chord, tuning, search);
    if (v.bundledFirst) {
        // The bundled tab is voicing 1 already; the finder's copy of it goes.
        Frets bundled;
        // Copies are recognised by their frets alone, whatever name the finder gave them. When the
        // tab cannot be read there is nothing to compare, and the found list stays as it is.
        if (ReadFrets(tab, TabString::kStrings, bundled, error)) {
            std::erase_if(v.found, [&](const Voicing& found) { return found.frets == bundled; });
        }
    }
    return v;
}

FinderView ViewOfVoicing(const ChordVoicings& voicings, int index, Handedness hand)
{
    FinderView view;
    // Count() includes the bundled voicing, so this also catches index 0 of an empty result. The
    // reason given depends on `named`: either the search came up empty, or it never ran because
    // the label could not be read.
    if (index < 0 || index >= voicings.Count()) {
        view.title = voicings.label;
        const std::string where =
            voicings.tuning.name + (voicings.capo > 0 ? ", capo " + std::to_string(voicings.capo) : "");
        const std::string why = voicings.named ? "no voicing in " + where : "no chord name the finder reads";
        view.diagram = WordsDiagram(voicings.label, {"No diagram:", why}, why);
        view.spoken = SpokenChordName(voicings.label) + ": " + why;
        return view;
    }
    // The bundled tab takes its own path through MakeChordDiagram and TabString's open notes. That
    // fits because bundledFirst holds only for standard tuning without a capo.
    if (voicings.bundledFirst && index == 0) {
        view.diagram = MakeChordDiagram(voicings.label, voicings.tab, hand);
        view.title = voicings.label;
        std::vector<std::string> notes;
        for (const std::string& note : view.diagram.notes) {
            if (!note.empty())
                notes.push_back(note);
        }
        view.notes = Joined(notes, " ");
        view.tones = TonesText(view.diagram);
        const std::string spoken = SpokenChord(voicings.label, voicings.tab);
        // SpokenChord is empty for a tab outside the notation; the diagram's problem is then
        // spoken instead, so the user still hears why.
        view.spoken = spoken.empty() ? view.diagram.problem : spoken;
        // A tab that could not be drawn leaves frets and strings empty, which tells the caller
        // that there is no shape and nothing to play.
        if (view.diagram.drawn) {
            for (int s = 0; s < TabString::kStrings; ++s) {
                view.frets.push_back(view.diagram.tab.Fret(s));
                view.strings.push_back(view.diagram.tab.Sounds(s)
                                           ? TabString::OpenNote(s) + view.diagram.tab.Fret(s)
                                           : TabString::kMuted);
            }
        }
        return view;
    }
    // The bundled voicing takes index 0 without being in `found`, so the rest shift by one: index
    // 3 is found[2] when it leads and found[3] when it does not.
    const Voicing& voicing =
        voicings.found[static_cast<std::size_t>(index - (voicings.bundledFirst ? 1 : 0))];
    // An inversion goes by its own name, since its bass differs from the label's; other voicings
    // keep the label as the main window writes it.
    const std::string sounding = voicing.inversion ? voicing.name : voicings.label;
    view.diagram = MakeVoicingDiagram(voicings.chord, voicing, voicings.tuning, voicings.capo, hand);
    view.diagram.label = sounding;
    view.title = TitleWithCapo(sounding, voicing.frets, voicings.tuning, voicings.capo);
    view.frets = voicing.frets;
    // Filled before the notes text, which is spelled from these same MIDI numbers, so what is read
    // and what is played agree.
    view.strings = StringNotes(voicing.frets, voicings.tuning, voicings.capo);
    view.notes = NotesText(view.strings, &voicings.chord);
    view.tones = TonesText(view.diagram);
    view.spoken = Spoken(SpokenTitle(sounding, voicing.frets, voicings.tuning, voicings.capo), voicing.frets,
                         voicings.tuning, view.notes);
    return view;
}

FinderView ViewOfShape(std::string_view text, const Tuning& tuning, int capo, Handedness hand)
{
    FinderView view;
    const int strings = static_cast<int>(tuning.notes.size());
    Frets frets;
    std::string error;
    // On failure the view returns with frets and strings empty; the problem goes into the picture,
    // and the names explain the notation with examples for this number of strings.
    if (!ReadFrets(text, strings, frets, error)) {
        view.diagram =
            WordsDiagram({}, {"No diagram:", Quoted(text), "is not a tab"}, Quoted(text) + " is not a tab");
        view.names = "Not a tab: " + std::to_string(strings) +
                     " symbols, low string first (x muted, 0 open), as " + ExampleTab(strings, false) +
                     "; dashes from fret 10: " + ExampleTab(strings, true);
        view.spoken = view.diagram.problem + ". " + view.names;
        return view;
    }
    // Here the real capo is passed, so these are the names of what sounds; TitleWithCapo looks up
    // the shape's own name separately.
    const std::vector<std::string> names = NamesOfShape(frets, tuning, capo);
    ChordToneSet chord;
    // `chord` may only be relied on when `named` is true: there must be a first name, and the
    // reader must accept it.
    const bool named = !names.empty() && ChordNameReader::Read(names.front(), chord, error);
    Voicing voicing;
    voicing.frets = frets;
    voicing.hand = FingeringCheck::PlanFingers(frets);
    voicing.name = named ? names.front() : std::string();
    view.diagram = MakeVoicingDiagram(chord, voicing, tuning, capo, hand);
    // Without a name the chord was never properly read, so tones listed against it would mean
    // nothing. They are cleared before TonesText turns them into lines.
    if (!named) {
        view.diagram.tones.clear();
        view.diagram.notPlayed.clear();
    }
    view.diagram.label = voicing.name;
    view.frets = frets;
    view.strings = StringNotes(frets, tuning, capo);
    view.notes = NotesText(view.strings, named ? &chord : nullptr);
    view.tones = TonesText(view.diagram);
    if (named) {
        view.title = TitleWithCapo(names.front(), frets, tuning, capo);
        // A single name stands alone; several are listed with the best first, which is also the
        // one used in the title.
        view.names = names.size() == 1 ? names.front() : "Names: " + Joined(names, ", ");
    } else {
        view.title = FretsText(frets);
        view.names = view.notes.empty() ? "No string sounds." : "No chord name fits these notes.";
    }
    // An unnamed shape passes an empty title and gets the reason added at the end instead, after
    // the frets and notes.
    view.spoken = Spoken(named ? SpokenTitle(names.front(), frets, tuning, capo) : std::string(), frets,
                         tuning, view.notes);
    if (!named)
        view.spoken += ". " + view.names;
    // With every string muted the list would hold only kMuted entries; it is emptied because an
    // empty list is how the view says there is nothing to play. The frets stay, as the shape is
    // still drawn.
    if (std::all_of(view.strings.begin(), view.strings.end(), [](int n) { return n == TabString::kMuted; }))
        view.strings.clear();
    return view;
}

// The index counts from 0 and the text from 1, so index 0 of 5 reads "1 of 5". The index itself is
// not checked against the count.
std::string PositionText(int index, int count)
{
    if (count <= 0)
        return "no voicing";
    return std::to_string(index + 1) + " of " + std::to_string(count);
}
