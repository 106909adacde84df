// fretlore-chart: every chord of a chord data file as a diagram, on A4 (or
// Letter) pages of a PDF to print or of one SVG, for authors to see their file
// at a glance and players to print; or the finder's voicings of each chord in
// any tuning.
#include "ChordChart.h"

#include "chords/ChordLookup.h"
#include "chords/Tuning.h"
#include "common/OptionValue.h"
#include "common/TerminalText.h"
#include "common/ToolMain.h"
#include "ini/IniDocument.h"
#include "platform/ExecutablePath.h"

#include <cctype>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr char kProgram[] = "fretlore-chart";
// The help text and the error message take the limit from here. Parse accepts at most two digits,
// so a limit above 99 would need that test changed too.
constexpr int kMostVoicings = 12;

// The defaults are what a run without options gets. The tuning, capo and voicings count only when
// voiced is set. haveFile tells a FILE that was given, even an empty one, from none at all.
struct CommandLine {
    bool help = false;
    bool svg = false;
    Paper paper = kA4;
    bool voiced = false;  // --tuning, --capo or --voicings: the finder's voicings
    // The first preset is the default that the help calls Standard, so the order of the presets
    // matters here.
    Tuning tuning = TuningPresets().front();
    int capo = 0;
    int voicings = 1;
    std::string file;
    bool haveFile = false;
};

// The default paper, the capo range and the tuning's note count are plain words in this text and
// must be changed by hand when the code changes; the voicing limit follows its constant.
void PrintUsage(std::ostream& out)
{
    out << "Usage: " << kProgram << " [--paper P] [--svg] [FILE] > chart.pdf\n"
        << "       " << kProgram << " [--tuning T] [--capo N] [--voicings K] [--paper P] [FILE]\n"
        << "Draws every chord entry of a Fretlore chord data file as a chord diagram, list\n"
        << "by list, each list beginning a page, the pages numbered, written to standard\n"
        << "output as a PDF to print (A4 unless --paper says otherwise; text in the\n"
        << "standard Helvetica fonts, a character they lack shown as \"?\") or with --svg\n"
        << "as one SVG document of the pages one under another. A tab that is empty or\n"
        << "not in the tab notation is drawn as words saying so. With no FILE, draws the\n"
        << "chords.ini beside " << kProgram << ".\n\n"
        << "With --tuning, --capo or --voicings, draws instead the first K voicings of\n"
        << "each chord in that tuning, best first (the file's tab leading where it is\n"
        << "one), each named (\"C/G\" for an inversion) over its tab, frets counted from\n"
        << "the capo; a chord the finder has no voicing of says so.\n\n"
        << "Options:\n"
        << "  --tuning T    a preset (\"Drop D\", \"DADGAD\", \"Ukulele\"; case, spaces and\n"
        << "                hyphens do not matter) or 4 to 8 notes with octaves, low string\n"
        << "                first: \"D2 A2 D3 G3 A3 D4\"; default Standard\n"
        << "  --capo N      a capo at fret N, 0 to 12; default 0\n"
        << "  --voicings K  draw K voicings of each chord, 1 to " << kMostVoicings << "; default 1\n"
        << "  --paper P     A4 or Letter; default A4\n"
        << "  --svg         write SVG instead of PDF\n"
        << "  --help        show this help and exit\n\n"
        << "Exit status: 0 when the chart was written, 2 when the file cannot be read or\n"
        << "the command line is wrong.\n";
}

// Returns false so that a caller can report and give up in one statement. The message is written
// as it is, so text from the user must be quoted or escaped by the caller.
bool Fail(const std::string& message)
{
    std::cerr << kProgram << ": " << message << "\n";
    return false;
}

// Compares byte by byte. The casts are needed because std::tolower is undefined for a negative
// char, which a byte outside ASCII can be.
bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The value of an option, given as "--opt VALUE" or "--opt=VALUE".
bool TakeValue(int argc, char** argv, int& i, std::string_view option, std::string& value)
{
    // Fail runs only when no value could be taken, and its false becomes the result.
    return TakeOptionValue(argc, argv, i, option, value) || Fail(std::string(option) + " needs a value");
}

// Works from left to right and stops at the first mistake, already reported when false is
// returned; c may then be partly filled. An option given again replaces its earlier value, while a
// second FILE is refused. --help does not end the loop, so a mistake after it still counts.
bool Parse(int argc, char** argv, CommandLine& c)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string value;
        std::string error;
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (optionsEnded || argument.size() <= 1 || argument.front() != '-') {
            // An empty argument and a lone "-" are too short to be options and count as FILE, as
            // does whatever follows "--": "-- -x.ini" names the file "-x.ini".
            if (c.haveFile)
                return Fail("one FILE at a time");
            c.file = std::string(argument);
            c.haveFile = true;
        } else if (argument == "--help" || argument == "-h") {
            c.help = true;
        } else if (argument == "--svg") {
            c.svg = true;
        } else if (IsOption(argument, "--paper")) {
            if (!TakeValue(argc, argv, i, "--paper", value))
                return false;
            if (SameWord(value, "A4"))
                c.paper = kA4;
            else if (SameWord(value, "Letter"))
                c.paper = kLetter;
            else
                return Fail("--paper " + QuoteArgument(value) + ": give A4 or Letter");
        } else if (IsOption(argument, "--tuning")) {
            if (!TakeValue(argc, argv, i, "--tuning", value))
                return false;
            if (!ReadTuning(value, c.tuning, error))
                return Fail(EscapeNameForReport(error));
            // Set even when the tuning equals the default, so naming Standard still asks for the
            // finder's voicings instead of the file's tabs.
            c.voiced = true;
        } else if (IsOption(argument, "--capo")) {
            if (!TakeValue(argc, argv, i, "--capo", value))
                return false;
            if (!ReadCapo(value, c.capo, error))
                return Fail(EscapeNameForReport(error));
            c.voiced = true;
        } else if (IsOption(argument, "--voicings")) {
            if (!TakeValue(argc, argv, i, "--voicings", value))
                return false;
            // With at most two digits std::stoi can neither throw nor overflow. "07" passes as 7,
            // while "+3", "007" and an empty value become 0, which the range test refuses.
            const bool digits = !value.empty() && value.size() <= 2 &&
                                value.find_first_not_of("0123456789") == std::string::npos;
            c.voicings = digits ? std::stoi(value) : 0;
            if (c.voicings < 1 || c.voicings > kMostVoicings)
                return Fail("--voicings " + QuoteArgument(value) + ": give a number from 1 to " +
                            std::to_string(kMostVoicings));
            c.voiced = true;
        } else {
            return Fail("unknown option " + QuoteArgument(argument) + "\nTry \"" + std::string(kProgram) +
                        " --help\" for usage.");
        }
    }
    return true;
}

// The line under each list's name in a chart of voicings.
std::string TuningNote(const CommandLine& c)
{
    std::string note = c.tuning.name;
    // A tuning whose name is just its notes is not written twice. Otherwise capo 2 and 3 voicings
    // give "NAME (NOTES), capo 2, up to 3 voicings of each chord".
    if (note != c.tuning.Text())
        note += " (" + c.tuning.Text() + ")";
    if (c.capo != 0)
        note += ", capo " + std::to_string(c.capo);
    return note + (c.voicings == 1 ? ", the best voicing of each chord"
                                   : ", up to " + std::to_string(c.voicings) + " voicings of each chord");
}

}  // namespace

// The chart is written only after the file has been read and laid out, so a wrong command line or
// an unreadable file leaves standard output empty.
int ToolMain(int argc, char** argv)
{
    CommandLine c;
    if (!Parse(argc, argv, c))
        return 2;
    // Comes before the file is chosen and read, so the help needs no data file.
    if (c.help) {
        PrintUsage(std::cout);
        return 0;
    }
    if (!c.haveFile)
        c.file = FilePathBeside(ExecutablePath(), kDataFileName);
    CIniDocument ini;
    ini.SetFilePath(c.file);
    if (!ini.LoadFile()) {
        std::cerr << kProgram << ": cannot read \"" << EscapeNameForReport(c.file) << "\"\n";
        return 2;
    }
    std::vector<ChartSection> sections = CollectChart(ini);
    std::string note;
    if (c.voiced) {
        // Starts from the sections collected from the file, so these still decide which chords are
        // drawn. Without the three voicing options the note stays empty.
        sections = VoiceChart(sections, c.tuning, c.capo, c.voicings);
        note = TuningNote(c);
    }
    const ChartLayout layout = LayOutChart(sections, c.paper, note);
    if (c.svg)
        WriteSvgChart(layout, std::cout);
    else
        WritePdfChart(layout, std::cout);
    // Flushing here brings out a failed write, on a full disk for example, while the exit status
    // can still tell of it.
    std::cout.flush();
    return std::cout ? 0 : 2;
}
