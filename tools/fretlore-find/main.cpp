// fretlore-find: the voicings of a chord in any tuning, or the names of a
// shape, on the command line.
#include "chords/ChordCatalogue.h"
#include "chords/ChordLookup.h"
#include "chords/ChordName.h"
#include "chords/Voicing.h"
#include "common/OptionValue.h"
#include "common/TerminalText.h"
#include "common/ToolMain.h"
#include "ini/IniDocument.h"
#include "platform/ExecutablePath.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr char kProgram[] = "fretlore-find";
constexpr int kDefaultMax = 10;
// Has five digits, the most that Parse accepts for --max; a limit with more digits needs that
// length test widened too.
constexpr int kMostMax = 10000;

struct CommandLine {
    bool help = false;
    bool name = false;
    bool json = false;
    bool listTunings = false;
    // The first preset is the default, so the order of the presets matters: the usage text
    // promises Standard.
    Tuning tuning = TuningPresets().front();
    int capo = 0;
    int max = kDefaultMax;
    std::string subject;  // the chord, or with --name the tab
    // Kept apart from the text so that an empty argument still counts as a given subject.
    bool haveSubject = false;
};

void PrintUsage(std::ostream& out)
{
    out << "Usage: " << kProgram << " [--tuning T] [--capo N] [--max N] [--json] CHORD\n"
        << "       " << kProgram << " --name [--tuning T] [--capo N] [--json] TAB\n"
        << "       " << kProgram << " --list-tunings\n"
        << "Lists the voicings of CHORD (\"C\", \"F#m7\", \"Bb/D\", \"Cmaj7#11\") that one hand can\n"
        << "play, best first, one tab a line with its name (\"C/G\" for an inversion): root\n"
        << "position first, then the inversions. With --name, lists the names of the shape\n"
        << "TAB (\"x32010\", or \"x-3-2-0-1-0\" when a fret is 10 or more), best first.\n\n"
        << "Options:\n"
        << "  --tuning T    a preset (see --list-tunings; case, spaces and hyphens do not\n"
        << "                matter) or 4 to 8 notes with octaves, low string first:\n"
        << "                \"D2 A2 D3 G3 A3 D4\"; default Standard\n"
        << "  --capo N      a capo at fret N, 0 to 12; frets are counted from it\n"
        << "  --max N       list at most N voicings, 1 to " << kMostMax << "; default " << kDefaultMax << "\n"
        << "  --json        write one JSON object: the chord or tab, the tuning, the capo\n"
        << "                and the voicings (tab, frets and fingers low string first, null\n"
        << "                for a muted string, 0 for an open one; barre {fret, from, to}\n"
        << "                with strings counted from 0, or null; notes) or the names\n"
        << "  --name        name the shape TAB instead of finding voicings\n"
        << "  --list-tunings  list the preset tunings and exit\n"
        << "  --help        show this help and exit\n\n"
        << "Exit status: 0 when something was found, 1 when nothing was, 2 for bad input.\n";
}

// Returns false so that Parse and TakeValue can report and fail in one expression. FindChord and
// NameShape ignore the result and return status 2 themselves.
bool Fail(const std::string& message)
{
    std::cerr << kProgram << ": " << message << "\n";
    return false;
}

// The value of an option, given as "--opt VALUE" or "--opt=VALUE".
bool TakeValue(int argc, char** argv, int& i, std::string_view option, std::string& value)
{
    // The message is printed here, so a caller that gets false must not report again. The index is
    // a reference because the value may be the next argument, which Parse's loop must then step
    // over.
    return TakeOptionValue(argc, argv, i, option, value) || Fail(std::string(option) + " needs a value");
}

bool Parse(int argc, char** argv, CommandLine& c)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Both are fresh for each argument. The option branches below rely on error being empty
        // until a reader fills it.
        std::string value;
        std::string error;
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (optionsEnded || argument.empty() || argument.front() != '-') {
            // An empty argument lands here as a subject. A lone "-" does so only after "--";
            // before that it is reported as an unknown option.
            if (c.haveSubject)
                return Fail("one CHORD or TAB at a time, but " + QuoteArgument(c.subject) + " and " +
                            QuoteArgument(argument) + " were given");
            c.subject = std::string(argument);
            c.haveSubject = true;
        } else if (argument == "--help" || argument == "-h") {
            c.help = true;
        } else if (argument == "--name") {
            c.name = true;
        } else if (argument == "--json") {
            c.json = true;
        } else if (argument == "--list-tunings") {
            c.listTunings = true;
        } else if (IsOption(argument, "--tuning")) {
            // Two failures meet here. When the value is missing, TakeValue has already printed its
            // message and error is still empty, so false is enough. When ReadTuning refuses the
            // value, its text is in error and has yet to be shown.
            if (!TakeValue(argc, argv, i, "--tuning", value) || !ReadTuning(value, c.tuning, error))
                return error.empty() ? false : Fail(EscapeNameForReport(error));
        } else if (IsOption(argument, "--capo")) {
            // Fails in the same two ways as --tuning: an empty error means that the message is
            // already out.
            if (!TakeValue(argc, argv, i, "--capo", value) || !ReadCapo(value, c.capo, error))
                return error.empty() ? false : Fail(EscapeNameForReport(error));
        } else if (IsOption(argument, "--max")) {
            if (!TakeValue(argc, argv, i, "--max", value))
                return false;
            // At most five digits reach std::stoi, so it can neither throw nor overflow. Other
            // input becomes 0 and fails the range test with the same message: "abc" gives 0,
            // "99999" gives 99999 and is over the limit, while "00010" is accepted as 10.
            const bool digits = !value.empty() && value.size() <= 5 &&
                                value.find_first_not_of("0123456789") == std::string::npos;
            c.max = digits ? std::stoi(value) : 0;
            if (c.max < 1 || c.max > kMostMax)
                return Fail("--max " + QuoteArgument(value) + ": give a number from 1 to " +
                            std::to_string(kMostMax));
        } else {
            return Fail("unknown option " + QuoteArgument(argument) + "\nTry \"" + std::string(kProgram) +
                        " --help\" for usage.");
        }
    }
    // Checked after the loop, so options may stand before or after the subject. Help and the
    // tuning list need none.
    if (!c.help && !c.listTunings && !c.haveSubject)
        return Fail(std::string(c.name ? "no TAB" : "no CHORD") + " given\nTry \"" + kProgram +
                    " --help\" for usage.");
    return true;
}

// Writes values, with null wherever frets marks the string as muted by a negative number. Frets -1
// 3 2 0 1 0 passed as both arguments give [null,3,2,0,1,0]; with fingers as values, the frets
// still decide where null goes. frets must be at least as long as values, since both are read at
// the same index.
nlohmann::ordered_json FretsJson(const std::vector<int>& values, const Frets& frets)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t s = 0; s < values.size(); ++s) {
        if (frets[s] < 0)
            list.push_back(nullptr);
        else
            list.push_back(values[s]);
    }
    return list;
}

// The catalogue's own tab of the chord named exactly `name`, from the
// chords.ini beside the tool; empty when there is none.
std::string CatalogueTab(const std::string& name)
{
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        for (const ChordItem& item : list.items) {
            // The comparison is exact, including case, and the first item with the label decides,
            // even if its entry turns out to be empty.
            if (item.label != name)
                continue;
            // The file is opened only after a label has matched, so a chord outside the catalogue
            // costs no file access. A file that fails to load gives the same empty result as no
            // match.
            CIniDocument ini;
            ini.SetFilePath(FilePathBeside(ExecutablePath(), kDataFileName));
            return ini.LoadFile() ? ini.GetEntry(list.letterSection, item.key) : std::string();
        }
    }
    return {};
}

int FindChord(const CommandLine& c)
{
    ChordToneSet chord;
    std::string error;
    // An unreadable chord name is bad input and ends with 2, while a readable one without voicings
    // ends with 1 below.
    if (!ChordNameReader::Read(c.subject, chord, error)) {
        Fail("chord " + QuoteArgument(c.subject) + ": " + EscapeNameForReport(error));
        return 2;
    }
    VoicingSearch search;
    search.capo = c.capo;
    // Looked up by the text as typed, not by chord.name, so another spelling of a catalogue chord
    // leaves this empty.
    search.catalogueTab = CatalogueTab(c.subject);
    std::vector<Voicing> voicings = FindVoicings(chord, c.tuning, search);
    // The search is not told the limit; the tail of its result is cut off here. --max thus keeps
    // the best voicings only as long as the list arrives best first.
    if (voicings.size() > static_cast<std::size_t>(c.max))
        voicings.resize(static_cast<std::size_t>(c.max));
    if (c.json) {
        // An ordered_json object keeps the order of insertion, so the order of these assignments
        // is the order of the keys in the output.
        nlohmann::ordered_json out;
        out["chord"] = chord.name;
        out["tuning"] = c.tuning.NoteNames();
        out["capo"] = c.capo;
        // Set before the loop so that a search without results prints an empty array instead of
        // leaving the key out.
        out["voicings"] = nlohmann::ordered_json::array();
        for (const Voicing& v : voicings) {
            nlohmann::ordered_json item;
            item["tab"] = FretsText(v.frets);
            item["name"] = v.name;
            item["frets"] = FretsJson(v.frets, v.frets);
            item["fingers"] = FretsJson(v.hand.fingers, v.frets);
            // The nested braces become a JSON object because each inner pair starts with a string.
            // Without a barre the key is still written, as null, so readers can rely on its
            // presence.
            if (v.hand.barre)
                item["barre"] = {{"fret", v.hand.barre->fret},
                                 {"from", v.hand.barre->lowString},
                                 {"to", v.hand.barre->highString}};
            else
                item["barre"] = nullptr;
            item["notes"] = nlohmann::ordered_json::array();
            for (const int note : v.notes)
                item["notes"].push_back(chord.SpellNote(note));
            out["voicings"].push_back(std::move(item));
        }
        std::cout << out.dump(2) << "\n";
    } else {
        for (const Voicing& v : voicings)
            std::cout << FretsText(v.frets) << "  " << v.name << "\n";
        // Goes to stderr so that stdout holds nothing but tabs. The JSON form shows the same
        // outcome as an empty array, and both end with status 1.
        if (voicings.empty())
            std::cerr << kProgram << ": no voicing of " << chord.name << " in " << c.tuning.name << "\n";
    }
    return voicings.empty() ? 1 : 0;
}

int NameShape(const CommandLine& c)
{
    Frets frets;
    std::string error;
    // The tab is read against the number of notes in the chosen tuning, which is why Parse must
    // have handled --tuning first, wherever it stood.
    if (!ReadFrets(c.subject, static_cast<int>(c.tuning.notes.size()), frets, error)) {
        Fail(EscapeNameForReport(error));
        return 2;
    }
    const std::vector<std::string> names = NamesOfShape(frets, c.tuning, c.capo);
    if (c.json) {
        nlohmann::ordered_json out;
        out["tab"] = FretsText(frets);
        out["tuning"] = c.tuning.NoteNames();
        out["capo"] = c.capo;
        // A vector without elements becomes an empty array, so the key is present even when no
        // name fits.
        out["names"] = names;
        std::cout << out.dump(2) << "\n";
    } else {
        for (const std::string& name : names)
            std::cout << name << "\n";
        if (names.empty())
            std::cerr << kProgram << ": no chord name fits " << FretsText(frets) << "\n";
    }
    return names.empty() ? 1 : 0;
}

}  // namespace

int ToolMain(int argc, char** argv)
{
    CommandLine c;
    if (!Parse(argc, argv, c))
        return 2;
    if (c.help) {
        PrintUsage(std::cout);
        return 0;
    }
    if (c.listTunings) {
        // Names are padded to 18 columns. A longer preset name would make the unsigned subtraction
        // wrap, so 18 characters is the limit, and a name of exactly that length touches the
        // notes.
        for (const Tuning& tuning : TuningPresets())
            std::cout << tuning.name << std::string(18 - tuning.name.size(), ' ') << tuning.Text() << "\n";
        return 0;
    }
    // NameShape does not look at --max: with --name the option is still checked by Parse but
    // limits nothing.
    return c.name ? NameShape(c) : FindChord(c);
}
