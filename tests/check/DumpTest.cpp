#include "StoreDump.h"
#include "common/TerminalText.h"

#include "support/TempFolder.h"

#include "ini/IniDocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

#ifdef _WIN32
// cmd.exe runs the command; it takes the outer pair of quotes off a command
// that starts with one, so the whole command gets a pair of its own. Binary
// mode, so the tool's bytes arrive as it wrote them.
FILE* OpenPipe(const std::string& command)
{
    return _popen(("\"" + command + " 2>NUL\"").c_str(), "rb");
}
int ClosePipe(FILE* pipe)
{
    return _pclose(pipe);
}
#else
FILE* OpenPipe(const std::string& command)
{
    return popen((command + " 2>/dev/null").c_str(), "r");
}
// The exit status, or -1 when the tool did not exit by itself.
int ClosePipe(FILE* pipe)
{
    const int raw = pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
#endif

struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs `program` (fretlore-check by default) with `arguments` and gathers what
// it prints on stdout.
ToolRun RunTool(const std::string& arguments, const std::string& program = FRETLORE_CHECK_TOOL)
{
    ToolRun run;
    FILE* pipe = OpenPipe("\"" + program + "\" " + arguments);
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, got);
    run.status = ClosePipe(pipe);
    return run;
}

std::string Quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

// The JSON the tool prints for the file, parsed; a parse error fails the test.
nlohmann::json DumpOf(const std::string& path, int expectedStatus)
{
    const ToolRun run = RunTool("--dump " + Quoted(path));
    EXPECT_EQ(run.status, expectedStatus) << path;
    EXPECT_TRUE(IsValidUtf8(run.out));
    nlohmann::json json;
    EXPECT_NO_THROW(json = nlohmann::json::parse(run.out)) << run.out.substr(0, 200);
    return json;
}

// The dump has exactly the agreed shape.
void ExpectShape(const nlohmann::json& json)
{
    ASSERT_TRUE(json.is_object());
    ASSERT_EQ(json.size(), 3u);
    ASSERT_TRUE(json["loaded"].is_boolean());
    ASSERT_TRUE(json["lastError"].is_string());
    ASSERT_TRUE(json["sections"].is_array());
    for (const nlohmann::json& section : json["sections"]) {
        ASSERT_EQ(section.size(), 2u);
        ASSERT_TRUE(section["name"].is_string());
        ASSERT_TRUE(section["entries"].is_array());
        for (const nlohmann::json& entry : section["entries"]) {
            ASSERT_EQ(entry.size(), 2u);
            ASSERT_TRUE(entry["name"].is_string());
            ASSERT_TRUE(entry["value"].is_string());
        }
    }
}

// Windows-1252 bytes, broken UTF-8 and good UTF-8 come out as the right text.
TEST(DumpTest, DecodesEachStringOnItsOwn)
{
    TempFolder folder;
    std::string file = "[Caf\xE9]\n";
    for (int b = 0x80; b <= 0x9F; ++b)
        file += static_cast<char>(b);
    file += "=high\n";
    file += "broken=\xC3\x28\n";
    file += "good=\xC3\xA9t\xC3\xA9\n";
    file += "mixed=\xC3\xA9\xE9\n";
    file += "ctrl=\x01\t\x1B\n";
    const nlohmann::json json = DumpOf(folder.Write("a.ini", file), 0);
    ExpectShape(json);
    EXPECT_EQ(json["loaded"], true);
    EXPECT_EQ(json["lastError"], "");
    ASSERT_EQ(json["sections"].size(), 1u);
    const nlohmann::json& section = json["sections"][0];
    EXPECT_EQ(section["name"], "Caf\xC3\xA9");
    const nlohmann::json& entries = section["entries"];
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(
        entries[0]["name"],
        "\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
        "\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178");
    EXPECT_EQ(entries[0]["value"], "high");
    EXPECT_EQ(entries[1]["value"], "\xC3\x83(");
    EXPECT_EQ(entries[2]["value"], "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(entries[3]["value"], "\xC3\x83\xC2\xA9\xC3\xA9");  // not valid as a whole: all Windows-1252
    EXPECT_EQ(entries[4]["value"], "\x01\t\x1B");
}

// Random bytes: the tool reads them as the program does and prints valid JSON
// of the same store; the report on them is valid UTF-8 too.
TEST(DumpTest, RandomBytesGiveValidJson)
{
    TempFolder folder;
    std::mt19937 random(12345);
    for (int round = 0; round < 12; ++round) {
        std::string bytes;
        const std::size_t size = 1 + random() % 6000;
        for (std::size_t i = 0; i < size; ++i) {
            // Plenty of line feeds, brackets and "=" so that every kind of line occurs.
            const unsigned pick = random() % 16;
            bytes += pick == 0   ? '\n'
                     : pick == 1 ? '='
                     : pick == 2 ? '['
                     : pick == 3 ? ']'
                                 : static_cast<char>(random() % 256);
        }
        const std::string path = folder.Write("random" + std::to_string(round) + ".ini", bytes);
        const nlohmann::json json = DumpOf(path, 0);
        ExpectShape(json);

        CIniDocument ini;
        ini.SetFilePath(path);
        ASSERT_TRUE(ini.LoadFile());
        ASSERT_EQ(json["sections"].size(), ini.GetSections().size());
        for (std::size_t s = 0; s < ini.GetSections().size(); ++s) {
            EXPECT_EQ(json["sections"][s]["name"], ToDisplayUtf8(ini.GetSectionNames()[s]));
            ASSERT_EQ(json["sections"][s]["entries"].size(), ini.GetSections()[s].m_names.size());
            for (std::size_t e = 0; e < ini.GetSections()[s].m_names.size(); ++e)
                EXPECT_EQ(json["sections"][s]["entries"][e]["value"],
                          ToDisplayUtf8(ini.GetSections()[s].m_values[e]));
        }

        const ToolRun report = RunTool(Quoted(path));
        EXPECT_EQ(report.status, 1);
        EXPECT_TRUE(IsValidUtf8(report.out));
    }
}

// The dump, written string by string, is laid out exactly as the JSON
// library lays out the same document, whatever the store's shape.
TEST(DumpTest, StreamedAsTheLibraryWouldWriteIt)
{
    TempFolder folder;
    std::mt19937 random(2718);
    const std::string symbols = "[]=\n\n\"\\ab \t\x01\xC3\xA9";
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        const std::size_t size = random() % 400;
        for (std::size_t i = 0; i < size; ++i)
            bytes += symbols[random() % symbols.size()];
        const std::string path = folder.Write("shape" + std::to_string(round) + ".ini", bytes);
        std::ostringstream streamed;
        ASSERT_TRUE(DumpFile(path, streamed));
        EXPECT_EQ(streamed.str(), nlohmann::ordered_json::parse(streamed.str()).dump(2)) << bytes;
    }
    std::ostringstream missing;
    EXPECT_FALSE(DumpFile((folder.Path() / "none.ini").string(), missing));
    EXPECT_EQ(missing.str(), nlohmann::ordered_json::parse(missing.str()).dump(2));
}

// A file that is not there, or not a file: loaded false, the last error as the store has it.
TEST(DumpTest, UnreadableFiles)
{
    TempFolder folder;
    const nlohmann::json missing = DumpOf((folder.Path() / "none.ini").string(), 2);
    ExpectShape(missing);
    EXPECT_EQ(missing["loaded"], false);
    EXPECT_EQ(missing["lastError"], "");
    EXPECT_TRUE(missing["sections"].empty());

    const nlohmann::json directory = DumpOf(folder.Path().string(), 2);
    ExpectShape(directory);
    EXPECT_EQ(directory["loaded"], false);
    EXPECT_EQ(directory["lastError"], "Unable to open ini file.");

#ifdef __linux__
    // Called a regular file, but its first read fails: no empty file that loaded.
    const nlohmann::json failedRead = DumpOf("/proc/self/mem", 2);
    ExpectShape(failedRead);
    EXPECT_EQ(failedRead["loaded"], false);
    EXPECT_EQ(failedRead["lastError"], "Unable to open ini file.");
    EXPECT_EQ(RunTool("/proc/self/mem").status, 2);
#endif
}

// Started through a symbolic link, the tool still looks for chords.ini beside
// its real executable, as the program does, not beside the link.
TEST(ToolTest, DefaultFileIsBesideTheRealExecutable)
{
    TempFolder folder;
    const std::filesystem::path link = folder.Path() / "fretlore-check";
    std::error_code error;
    std::filesystem::create_symlink(std::filesystem::canonical(FRETLORE_CHECK_TOOL), link, error);
    if (error)
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    folder.Write("chords.ini", "[Version]\nIniver=beside the link\n");

    const ToolRun run = RunTool("--dump");
    const ToolRun viaLink = RunTool("--dump", link.string());
    // Both runs read the same file, whatever it holds, and never the one beside the link.
    EXPECT_EQ(viaLink.status, run.status);
    EXPECT_EQ(viaLink.out, run.out);
    EXPECT_EQ(viaLink.out.find("beside the link"), std::string::npos);
}

}  // namespace
