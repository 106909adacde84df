// fretlore-chart: every chord of a chord data file as a diagram, on A4 pages
// of one SVG, for authors to see their file at a glance and players to print.
#include "ChordChart.h"

#include "chords/ChordLookup.h"
#include "common/TerminalText.h"
#include "common/ToolMain.h"
#include "framework/ExecutablePath.h"
#include "ini/IniDocument.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr char kProgram[] = "fretlore-chart";

void PrintUsage(std::ostream& out)
{
    out << "Usage: " << kProgram << " [FILE] > chart.svg\n"
        << "Draws every chord entry of a Fretlore chord data file as a chord diagram,\n"
        << "list by list, on A4 pages of one SVG document written to standard output. A\n"
        << "tab that is empty or not in the tab notation is drawn as words saying so.\n"
        << "With no FILE, draws the chords.ini beside " << kProgram << ".\n\n"
        << "Exit status: 0 when the chart was written, 2 when the file cannot be read or\n"
        << "the command line is wrong.\n";
}

}  // namespace

int ToolMain(int argc, char** argv)
{
    std::string file;
    bool haveFile = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            PrintUsage(std::cout);
            return 0;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            std::cerr << kProgram << ": unknown option \"" << EscapeNameForReport(argument) << "\"\n"
                      << "Try \"" << kProgram << " --help\" for usage.\n";
            return 2;
        } else if (haveFile) {
            std::cerr << kProgram << ": one FILE at a time\n";
            return 2;
        } else {
            file = argument;
            haveFile = true;
        }
    }
    if (!haveFile)
        file = FilePathBeside(ExecutablePath(), kDataFileName);
    CIniDocument ini;
    ini.SetFilePath(file);
    if (!ini.LoadFile()) {
        std::cerr << kProgram << ": cannot read \"" << EscapeNameForReport(file) << "\"\n";
        return 2;
    }
    WriteChart(CollectChart(ini), std::cout);
    std::cout.flush();
    return std::cout ? 0 : 2;
}
