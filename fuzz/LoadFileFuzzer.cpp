// libFuzzer target: any bytes, written to a file and loaded as a settings file.
// The store must keep its invariants and hold exactly what the naive reference
// reading of the same bytes holds, with and without a line observer, and a
// second load of the same file must leave it as it was.
#include "ReferenceStore.h"

#include "ini/IniDocument.h"
#include "ini/IniLineObserver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace {

// One file, rewritten for every input, in a folder removed at exit.
class InputFile {
public:
    InputFile()
    {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("fretlore-fuzz-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
        m_path = (m_folder / "chords.ini").string();
    }
    ~InputFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    const std::string& Write(std::string_view bytes)
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            Fail("cannot write the input file", "");
        return m_path;
    }

    [[noreturn]] static void Fail(const char* what, const std::string& detail)
    {
        std::fprintf(stderr, "FAILED: %s %s\n", what, detail.c_str());
        std::abort();
    }

private:
    std::filesystem::path m_folder;
    std::string m_path;
};

// Checks what the loader reports line by line against the line rules.
class LineCheck : public IniLineObserver {
public:
    void OnLine(const IniLineEvent& line) override
    {
        if (line.text.size() > 2047)
            InputFile::Fail("a line longer than 2047 characters reached the parser", "");
        if (line.text.find('\0') != std::string_view::npos)
            InputFile::Fail("a NUL byte reached the parser", "");
        if (line.kind == IniLineKind::Entry && line.name.size() + 1 + line.value.size() != line.text.size())
            InputFile::Fail("an entry's name and value do not make up its line", "");
        if (line.lineNumber < m_lastLine || (line.lineNumber == m_lastLine && line.piece == 0))
            InputFile::Fail("line numbers do not grow", "");
        m_lastLine = line.lineNumber;
    }

private:
    std::size_t m_lastLine = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static InputFile input;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = input.Write(bytes);
    const ReferenceStore expected = ReadReference(bytes);

    CIniDocument ini;
    ini.SetFilePath(path);
    if (!ini.LoadFile())
        InputFile::Fail("LoadFile failed on a readable file", "");
    if (!ini.GetLastError().empty())
        InputFile::Fail("LoadFile set the last error", ini.GetLastError());
    if (const std::string problem = CheckDocument(ini, expected); !problem.empty())
        InputFile::Fail("after one load:", problem);

    // Loading the same file again adds nothing and changes no value.
    if (!ini.LoadFile())
        InputFile::Fail("the second LoadFile failed", "");
    if (const std::string problem = CheckDocument(ini, expected); !problem.empty())
        InputFile::Fail("after a second load:", problem);

    CIniDocument observed;
    observed.SetFilePath(path);
    LineCheck lines;
    if (!observed.LoadFile(lines))
        InputFile::Fail("LoadFile with an observer failed", "");
    if (const std::string problem = CheckDocument(observed, expected); !problem.empty())
        InputFile::Fail("with an observer:", problem);
    return 0;
}
