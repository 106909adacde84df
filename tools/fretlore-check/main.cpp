// fretlore-check: reports how Fretlore reads a chord data file, for the people
// who write one.
#include "ChordFileCheck.h"
#include "StoreDump.h"

#include "chords/ChordLookup.h"
#include "common/TerminalText.h"
#include "common/ToolMain.h"
#include "platform/ExecutablePath.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr char kProgram[] = "fretlore-check";

// The defaults describe a run with no arguments: a report with the full check. Parse fills in the
// file, either from the argument or with the default path.
struct CommandLine {
    bool help = false;
    bool dump = false;
    CheckOptions check;
    std::string file;
};

// The options; a further one is one more row.
struct Option {
    const char* name;
    const char* help;
    // A plain function pointer, so the lambdas in the table must capture nothing. It receives no
    // text, so an option here is a bare switch and cannot take a value.
    void (*apply)(CommandLine&);
};

const Option kOptions[] = {
    {"--dump",
     "print the file as the program holds it, as one JSON document,\n"
     "              instead of the report",
     [](CommandLine& c) { c.dump = true; }},
    {"--help", "show this help and exit", [](CommandLine& c) { c.help = true; }},
    {"--no-music", "leave out the musical check of the tabs", [](CommandLine& c) { c.check.music = false; }},
};

void PrintUsage(std::ostream& out)
{
    out << "Usage: " << kProgram << " [OPTION]... [FILE]\n"
        << "Reads a Fretlore chord data file exactly as the program does and reports what\n"
        << "keeps it from serving every chord: missing chord keys and Version entries,\n"
        << "entries that serve nothing (with a hint where a name nearly matches), skipped\n"
        << "and over-long lines, headers with no entries, names given twice, and tabs that\n"
        << "are not in the tab notation (\"x02220\", or \"x-12-14-14-14-12\" for frets of 10\n"
        << "or more). It also judges every tab as a fingering of its chord, the musical\n"
        << "check: every note a tone of the chord, the chord's own tones all sounding, the\n"
        << "root or the slash bass lowest, at least three strings (two for a power chord),\n"
        << "at most four frets and four fingers, and no fingering twice under one name.\n"
        << "A file written in UTF-16 or UTF-32, or whose lines end in a carriage return\n"
        << "alone, is told as such first, with how to save it as the program reads it.\n"
        << "Each finding about a line names its line number.\n"
        << "With no FILE, checks the chords.ini beside " << kProgram << ".\n\n"
        << "Options:\n";
    // The help text starts at column 14: two spaces, then the name padded to 12. "--dump" has 6
    // characters and gets 6 spaces, and its second help line carries 14 spaces of its own to
    // match. A name must stay under 12 characters: at 12 the gap is gone, and beyond that the
    // unsigned subtraction wraps to a huge length.
    for (const Option& option : kOptions)
        out << "  " << option.name << std::string(12 - std::string_view(option.name).size(), ' ')
            << option.help << "\n";
    out << "\nExit status: 0 when the file is complete and clean, 1 when something was\n"
        << "found, 2 when the file cannot be read or the command line is wrong.\n"
        << "With --dump: 0 when the file was read, 2 when not; the JSON is printed either way.\n";
}

// False, after saying why on stderr, when the command line is wrong.
bool Parse(int argc, char** argv, CommandLine& commandLine)
{
    bool optionsEnded = false;
    bool haveFile = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" and an empty argument fall through and count as FILE, as does a name with a
        // leading dash once "--" has been seen.
        if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            const Option* found = nullptr;
            for (const Option& option : kOptions) {
                // "-h" has no row of its own; it borrows the one for "--help", so it does not show
                // up in the usage text.
                if (argument == option.name ||
                    (argument == "-h" && std::string_view(option.name) == "--help"))
                    found = &option;
            }
            if (found == nullptr) {
                std::cerr << kProgram << ": unknown option \"" << EscapeNameForReport(argument) << "\"\n"
                          << "Try \"" << kProgram << " --help\" for usage.\n";
                return false;
            }
            // Parsing goes on after "--help", so a later unknown option still makes the command
            // line wrong and ends with status 2.
            found->apply(commandLine);
            continue;
        }
        // The flag, not an empty name, tells whether FILE was given. An empty argument therefore
        // counts as one, and the default path does not replace it.
        if (haveFile) {
            std::cerr << kProgram << ": one FILE at a time, but \"" << EscapeNameForReport(commandLine.file)
                      << "\" and \"" << EscapeNameForReport(argument) << "\" were given\n"
                      << "Try \"" << kProgram << " --help\" for usage.\n";
            return false;
        }
        commandLine.file = argument;
        haveFile = true;
    }
    if (!haveFile)
        commandLine.file = FilePathBeside(ExecutablePath(), kDataFileName);
    return true;
}

}  // namespace

int ToolMain(int argc, char** argv)
{
    CommandLine commandLine;
    if (!Parse(argc, argv, commandLine))
        return 2;
    if (commandLine.help) {
        PrintUsage(std::cout);
        return 0;
    }
    // Help has already been dealt with, so it wins over --dump. The dump in turn ignores the check
    // options, which makes --no-music have no effect here.
    if (commandLine.dump) {
        const bool loaded = DumpFile(commandLine.file, std::cout);
        std::cout << "\n";
        std::cout.flush();
        // The final newline is written on failure too; only the exit status tells a script whether
        // the file was loaded.
        return loaded ? 0 : 2;
    }
    return RunCheck(commandLine.file, commandLine.check, std::cout, std::cerr);
}
