// libFuzzer target: any bytes, written to a file and loaded as a settings file.
// The store must keep its invariants and hold exactly what the naive reference
// reading of the same bytes holds, with and without a line observer, and a
// second load of the same file must leave it as it was. With
// FRETLORE_FUZZ_SHORT_READS=1 in the environment every read returns a short
// piece (its size drawn from the input) and every other one is interrupted,
// which must change nothing. Every load must also cost work in proportion to
// the input (ini/LoadCost.h): a few looks at each byte, a few index slots and
// reserved entries for each, whatever the bytes are.
#include "FuzzInputFile.h"
#include "LoadCostBounds.h"
#include "ReadPlan.h"
#include "ReferenceStore.h"

#include "ini/IniDocument.h"
#include "ini/IniLineObserver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

// Checks what the loader reports line by line against the line rules.
class LineCheck : public IniLineObserver {
public:
    void OnLine(const IniLineEvent& line) override
    {
        if (line.text.size() > 2047)
            FuzzInputFile::Fail("a line longer than 2047 characters reached the parser", "");
        if (line.text.find('\0') != std::string_view::npos)
            FuzzInputFile::Fail("a NUL byte reached the parser", "");
        if (line.kind == IniLineKind::Entry && line.name.size() + 1 + line.value.size() != line.text.size())
            FuzzInputFile::Fail("an entry's name and value do not make up its line", "");
        if (line.lineNumber < m_lastLine || (line.lineNumber == m_lastLine && line.piece == 0))
            FuzzInputFile::Fail("line numbers do not grow", "");
        m_lastLine = line.lineNumber;
    }

private:
    std::size_t m_lastLine = 0;
};

// Runs `load` and fails when its work passes the bounds for `size` bytes.
template <class Load>
void CheckCost(std::size_t size, const char* what, Load&& load)
{
    g_iniLoadCost = {};
    load();
    if (const std::string problem = LoadCostProblem(g_iniLoadCost, size); !problem.empty())
        FuzzInputFile::Fail(what, problem);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = input.Write(bytes);
    const ReferenceStore expected = ReadReference(bytes);
    static const bool shortReads = std::getenv("FRETLORE_FUZZ_SHORT_READS") != nullptr;
    std::optional<ScopedReadPlan> plan;
    if (shortReads)
        plan.emplace(ReadPlan{1 + std::hash<std::string_view>()(bytes) % 5000, true});

    CIniDocument ini;
    ini.SetFilePath(path);
    CheckCost(size, "the load:", [&] {
        if (!ini.LoadFile())
            FuzzInputFile::Fail("LoadFile failed on a readable file", "");
    });
    if (!ini.GetLastError().empty())
        FuzzInputFile::Fail("LoadFile set the last error", ini.GetLastError());
    if (const std::string problem = CheckDocument(ini, expected); !problem.empty())
        FuzzInputFile::Fail("after one load:", problem);

    // Loading the same file again adds nothing and changes no value.
    CheckCost(size, "the second load:", [&] {
        if (!ini.LoadFile())
            FuzzInputFile::Fail("the second LoadFile failed", "");
    });
    if (const std::string problem = CheckDocument(ini, expected); !problem.empty())
        FuzzInputFile::Fail("after a second load:", problem);

    CIniDocument observed;
    observed.SetFilePath(path);
    LineCheck lines;
    CheckCost(size, "the load with an observer:", [&] {
        if (!observed.LoadFile(lines))
            FuzzInputFile::Fail("LoadFile with an observer failed", "");
    });
    if (const std::string problem = CheckDocument(observed, expected); !problem.empty())
        FuzzInputFile::Fail("with an observer:", problem);
    return 0;
}
