// libFuzzer target: any bytes, written to a file and checked by fretlore-check,
// as a report with the musical check on and off and as a dump. The report must
// be valid UTF-8, one finding a line, each line naming the file, with the
// summary last and an exit status of 0 or 1; the dump must be valid UTF-8 and
// JSON, say it loaded and hold as many sections as the store.
#include "ChordFileCheck.h"
#include "FuzzInputFile.h"
#include "StoreDump.h"
#include "common/TerminalText.h"

#include "ini/IniDocument.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    FuzzInputFile::Fail(what, detail);
}

void CheckReport(const std::string& path, bool music)
{
    std::ostringstream out;
    std::ostringstream err;
    CheckOptions options;
    options.music = music;
    const int status = RunCheck(path, options, out, err);
    const std::string report = out.str();
    if (status != 0 && status != 1)
        Fail("a readable file did not check with status 0 or 1:", err.str());
    if (!err.str().empty())
        Fail("the report wrote to stderr:", err.str());
    if (!IsValidUtf8(report))
        Fail("the report is not valid UTF-8", "");
    if (report.empty() || report.back() != '\n')
        Fail("the report does not end with a line feed", report);
    const std::string prefix = EscapeNameForReport(path) + ":";
    std::istringstream lines(report);
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
        if (line.rfind(prefix, 0) != 0)
            Fail("a report line does not begin with the file's name:", line);
        last = line;
    }
    const bool clean = last.find(": complete and clean: ") != std::string::npos;
    if (clean != (status == 0))
        Fail("the summary and the exit status disagree:", last);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    const std::string& path = input.Write(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckReport(path, true);
    CheckReport(path, false);

    std::ostringstream written;
    if (!DumpFile(path, written))
        Fail("the dump did not load a readable file", "");
    if (!IsValidUtf8(written.str()))
        Fail("the dump is not valid UTF-8", "");
    const nlohmann::json dump = nlohmann::json::parse(written.str(), nullptr, false);
    if (dump.is_discarded())
        Fail("the dump is not JSON", "");
    CIniDocument ini;
    ini.SetFilePath(path);
    ini.LoadFile();
    if (dump["sections"].size() != ini.GetSections().size())
        Fail("the dump holds another number of sections than the store", "");
    return 0;
}
