/*
 * Builds the resource script and the files it names in memory, then checks them against the tables
 * they come from; no resource compiler runs here. The small readers at the top take the script's
 * text apart again: Lines strips the indentation, FileStatements and Block pick out statements and
 * nested blocks, and ReadWideLiteral undoes the escaping. The tests compare the results with the
 * tables or with texts written out in full. Each test makes what it needs for itself, so they can
 * run in whatever order.
 */
#include "tools/generators/ResourceScript.h"
#include "chords/ChordCatalogue.h"
#include "framework/DialogResourceBytes.h"
#include "res/DialogTemplates.h"
#include "res/FretloreResources.h"
#include "res/ListInitialData.h"
#include "res/ResourceData.h"
#include "res/StringTable.h"
#include "res/VersionRecord.h"
#include "tests/res/LittleEndian.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Here the folder is just a prefix in the script's text: FileStatements expects the quoted paths
// to start with it, while the bytes are compared from script.files and not read from disk.
constexpr std::string_view kFolder = "/build/res/windows";
constexpr ManifestIdentity kIdentity{"io.github.fretlore.Fretlore", "amd64"};

ResourceScript FretloreScript()
{
    return MakeResourceScript(FretloreResources::Get(), kVersionRecord, kIdentity, kFolder);
}

// Drops leading spaces so that the tests need not know how deep a statement is nested: "    BEGIN"
// becomes "BEGIN". A line of spaces alone becomes an empty string but keeps its place, which
// matters where a test looks at the line before another.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        lines.push_back(start == std::string::npos ? "" : line.substr(start));
    }
    return lines;
}

// The statements that name a file, as "<number> <type>" to the file's name.
std::vector<std::pair<std::string, std::string>> FileStatements(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> statements;
    for (const std::string& line : Lines(text)) {
        const std::size_t quote = line.find(" \"");
        // Entries of the string table start with a digit too, but there an L stands between the
        // space and the quote, so 1, L"one" is passed over just like 1 VERSIONINFO.
        if (line.empty() || line[0] < '0' || line[0] > '9' || quote == std::string::npos)
            continue;
        // The path starts two characters after the found space, and the 3 taken off the length are
        // the space, the opening quote and the closing one. For 7 5 "/a/b" the space is at 3 and
        // the line has 10 characters, so 4 characters from position 5 are kept. The closing quote
        // has to be the last character of the line.
        const std::string path = line.substr(quote + 2, line.size() - quote - 3);
        // rfind with position 0 can match at the start alone, so this is a test for a prefix. It
        // does not stop the loop, and one run reports every path that is wrong.
        EXPECT_EQ(path.rfind(std::string(kFolder) + "/", 0), 0u) << line;
        statements.emplace_back(line.substr(0, quote), path.substr(path.rfind('/') + 1));
    }
    return statements;
}

// The pointer leads into script.files, so the script must be a named variable that outlives it,
// not a temporary. Null means that no file has the name.
const std::vector<std::uint8_t>* FindFile(const ResourceScript& script, const std::string& name)
{
    for (const ResourceScriptFile& file : script.files) {
        if (file.name == name)
            return &file.bytes;
    }
    return nullptr;
}

// A span has no == of its own; the copy lets a table be compared with a file's vector.
std::vector<std::uint8_t> Vec(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

// A wide literal of the script read back as the compiler reads it.
std::u16string ReadWideLiteral(std::string_view literal)
{
    EXPECT_EQ(literal.substr(0, 2), "L\"");
    EXPECT_EQ(literal.back(), '"');
    // Cuts the L and both quotes: L"one" has 6 characters and keeps the 3 from position 2, while
    // L"" keeps none.
    literal = literal.substr(2, literal.size() - 3);
    std::u16string units;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        // Two quotes in a row stand for one character, so the second is stepped over here and
        // cannot begin another pair.
        if (literal[i] == '"' && i + 1 < literal.size() && literal[i + 1] == '"') {
            units.push_back(u'"');
            ++i;
        } else if (literal[i] == '\\' && literal.substr(i + 1, 1) == "x") {
            // Exactly four digits belong to an escape, whatever follows: \x20ac5 is the unit
            // 0x20AC and then the character 5.
            units.push_back(
                static_cast<char16_t>(std::stoul(std::string(literal.substr(i + 2, 4)), nullptr, 16)));
            // Skips the x and the four digits; the loop's own step then leaves the last digit.
            // With the backslash at 0, i becomes 5 and the next round starts at 6.
            i += 5;
        } else {
            EXPECT_NE(literal[i], '\\') << "an escape the script must not write";
            // The cast through unsigned char keeps a byte above 0x7F from being sign-extended into
            // a unit such as 0xFFE9.
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(literal[i])));
        }
    }
    return units;
}

// Everything between "<header>" and its END, without the BEGIN.
std::vector<std::string> Block(const std::string& text, const std::string& header)
{
    const std::vector<std::string> lines = Lines(text);
    std::vector<std::string> block;
    bool inside = false;
    int depth = 0;
    for (const std::string& line : lines) {
        if (!inside) {
            // The header must be the whole line, and the first such line counts. If it never
            // comes, the result is empty, so a caller that expects entries fails on its
            // comparison.
            inside = line == header;
            continue;
        }
        // Inner BEGIN and END lines move the depth but are not collected, while the lines between
        // them are. Lines between the header and its first BEGIN are still at depth 0 and are
        // dropped, so options written there do not count as entries.
        if (line == "BEGIN") {
            ++depth;
        } else if (line == "END") {
            // The END that brings the depth back to 0 is the header's own; reading on would add
            // the statements that follow it.
            if (--depth == 0)
                break;
        } else if (depth > 0) {
            block.push_back(line);
        }
    }
    return block;
}

TEST(ResourceScript, NamesEachResourceOfTheProgramOnceWithItsFile)
{
    const ResourceScript script = FretloreScript();
    const std::vector<std::pair<std::string, std::string>> expected{
        {"100 5", "dialog-100.bin"},      {"102 5", "dialog-102.bin"},  {"102 240", "dlginit-102.bin"},
        {"140 5", "dialog-140.bin"},      {"128 ICON", "icon-128.ico"}, {"131 BITMAP", "bitmap-131.bmp"},
        {"1 24", "application.manifest"},
    };
    // Vectors compare in order and in length, so a statement that is missing, doubled or moved
    // fails here.
    EXPECT_EQ(FileStatements(script.text), expected);
    for (const auto& [statement, name] : expected)
        EXPECT_NE(FindFile(script, name), nullptr) << name;
    // The names above are all different and were all looked up, so an equal count leaves no file
    // that the script does not name.
    EXPECT_EQ(script.files.size(), expected.size());
}

TEST(ResourceScript, FilesHoldTheTablesBytes)
{
    const ResourceScript script = FretloreScript();
    // The expected bytes come straight from the templates and tables, not by way of the
    // FretloreResources object that the script was made from. The seventh file, the manifest, has
    // its own comparison in the ApplicationManifest test.
    const struct {
        std::string name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"dialog-100.bin", DialogResourceBytes(AboutDialogTemplate())},
        {"dialog-102.bin", DialogResourceBytes(MainDialogTemplate())},
        {"dlginit-102.bin", BuildListInitialData(ChordCatalogue::Get())},
        {"dialog-140.bin", DialogResourceBytes(DiagramDialogTemplate())},
        {"icon-128.ico", Vec(IconGroup128File())},
        {"bitmap-131.bmp", Vec(Banner131File())},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t>* file = FindFile(script, c.name);
        ASSERT_NE(file, nullptr) << c.name;
        // Without this a table and a file that were both empty would count as equal.
        EXPECT_FALSE(file->empty()) << c.name;
        EXPECT_EQ(*file, c.bytes) << c.name;
    }
}

TEST(ResourceScript, MainAndDiagramDialogsAreExtendedAndAboutBoxClassic)
{
    const ResourceScript script = FretloreScript();
    // An extended template starts with version 1 and signature 0xFFFF; a
    // classic one with its style.
    EXPECT_EQ(ReadU32(*FindFile(script, "dialog-102.bin"), 0), 0xFFFF0001u);
    // In the file these are the bytes 01 00 FF FF. Read little-endian, the version lands in the
    // low half and the signature in the high half.
    EXPECT_EQ(ReadU32(*FindFile(script, "dialog-140.bin"), 0), 0xFFFF0001u);
    EXPECT_EQ(ReadU32(*FindFile(script, "dialog-100.bin"), 0), AboutDialogTemplate().style);
}

TEST(ResourceScript, EveryResourceIsInTheProgramsOneLanguage)
{
    // The statement splits a language number into its low ten bits and the rest: 0x0409 is 0x09
    // with 0x0409 >> 10 = 1.
    const std::string language = "LANGUAGE 0x09, 0x01";  // 0x0409, the version record's translation
    const std::vector<std::string> lines = Lines(FretloreScript().text);
    int resources = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // regex_match needs the whole line to fit. A string table entry has a comma right after
        // its number and the lines of the version record start with words, so neither is taken for
        // a resource.
        static const std::regex statement(R"(\d+ (\d+|ICON|BITMAP|VERSIONINFO)( .*)?|STRINGTABLE)");
        if (std::regex_match(lines[i], statement)) {
            ++resources;
            // The index is unsigned, so a resource on the very first line would make i - 1 wrap
            // around; the test has to stop before that.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(lines[i - 1], language) << lines[i];
        }
    }
    // The loop checks nothing when no line matches, so the count is what proves that the resources
    // were seen. A new resource in the program raises it.
    EXPECT_EQ(resources, 9);  // seven files, the string table and the version record
}

TEST(ResourceScript, StringTableHoldsEveryStringOfTheTable)
{
    const std::vector<std::string> entries = Block(FretloreScript().text, "STRINGTABLE");
    std::vector<std::pair<int, std::u16string>> expected;
    // Asks for every possible number instead of keeping a list here, which also gives the
    // ascending order the script's entries must have.
    for (int id = 1; id <= 0xFFFF; ++id) {
        if (const auto text = FindStringResource(id))
            expected.emplace_back(id, DisplayUtf16(*text));
    }
    // Must stop the test on another count, since the next lines index both elements.
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(expected[0].second, u"&About Fretlore...");
    EXPECT_EQ(expected[1].second, u"Chord &Diagram\tCtrl+D");
    std::vector<std::pair<int, std::u16string>> written;
    for (const std::string& entry : entries) {
        // The first comma ends the number; later ones belong to the text. From 65535, L"last" come
        // 65535 and the literal after the space.
        const std::size_t comma = entry.find(", ");
        written.emplace_back(std::stoi(entry.substr(0, comma)), ReadWideLiteral(entry.substr(comma + 2)));
    }
    EXPECT_EQ(written, expected);
}

TEST(ResourceScript, VersionRecordFollowsTheTable)
{
    const std::string text = FretloreScript().text;
    const std::vector<std::string> lines = Lines(text);
    // Compares whole lines, so a FILEFLAGSMASK line cannot pass for the FILEFLAGS one.
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const VersionRecord& v = kVersionRecord;
    const auto quad = [](const VersionQuad& q) {
        return std::to_string(q.major) + "," + std::to_string(q.minor) + "," + std::to_string(q.build) + "," +
               std::to_string(q.revision);
    };
    const auto hex = [](std::uint32_t value) {
        std::ostringstream out;
        // The prefix is written by hand because std::showbase leaves it off for zero: 0 must read
        // 0x0, and 0x3F reads 0x3f in lower case.
        out << "0x" << std::hex << value;
        return out.str();
    };
    EXPECT_TRUE(has("1 VERSIONINFO"));
    EXPECT_TRUE(has("FILEVERSION " + quad(v.fileVersion)));
    EXPECT_TRUE(has("PRODUCTVERSION " + quad(v.productVersion)));
    EXPECT_TRUE(has("FILEFLAGSMASK " + hex(v.fileFlagsMask)));
    EXPECT_TRUE(has("FILEFLAGS " + hex(v.fileFlags)));
    EXPECT_TRUE(has("FILEOS " + hex(v.fileOperatingSystem)));
    EXPECT_TRUE(has("FILETYPE " + hex(v.fileType)));
    EXPECT_TRUE(has("FILESUBTYPE " + hex(v.fileSubtype)));

    const std::vector<std::string> values = Block(text, "BLOCK \"" + std::string(v.stringBlockName) + "\"");
    ASSERT_EQ(values.size(), v.strings.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string prefix = "VALUE \"" + std::string(v.strings[i].key) + "\", ";
        // Stops at a wrong key, because the next line cuts off the prefix by its length and would
        // read the literal from the wrong place.
        ASSERT_EQ(values[i].rfind(prefix, 0), 0u) << values[i];
        EXPECT_EQ(ReadWideLiteral(values[i].substr(prefix.size())), DisplayUtf16(v.strings[i].value))
            << values[i];
    }
    EXPECT_EQ(Block(text, "BLOCK \"VarFileInfo\""),
              std::vector<std::string>{"VALUE \"Translation\", 0x0409, 1200"});
}

TEST(ResourceScript, RefusesWhatTheCompilerCannotWrite)
{
    // Every record is a copy of the good one with one field changed, so an exception can be put
    // down to that field. The table below points at these locals, which therefore have to stay
    // alive through the loop.
    VersionRecord otherSignature = kVersionRecord;
    otherSignature.signature = 0x12345678;
    VersionRecord otherStructure = kVersionRecord;
    otherStructure.structureVersion = 0x00020000;
    VersionRecord dated = kVersionRecord;
    dated.fileDate = 1;
    VersionRecord quotedKey = kVersionRecord;
    quotedKey.strings[0].key = "Com\"ments";
    const struct {
        const char* what;
        const VersionRecord* record;
        std::string_view folder;
    } cases[] = {
        {"signature", &otherSignature, kFolder},
        {"structure version", &otherStructure, kFolder},
        {"file date", &dated, kFolder},
        {"quote in a key", &quotedKey, kFolder},
        {"quote in the folder", &kVersionRecord, "/a\"b"},
        {"backslash in the folder", &kVersionRecord, "C:\\res"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(MakeResourceScript(FretloreResources::Get(), *c.record, kIdentity, c.folder),
                     ResourceScriptError)
            << c.what;
    }
    // The counterpart to the cases: the same resources and identity pass with the unchanged record
    // and folder, so the refusals above come from the altered values.
    EXPECT_NO_THROW(MakeResourceScript(FretloreResources::Get(), kVersionRecord, kIdentity, kFolder));
}

TEST(ResourceScript, WideLiteralsSayExactlyTheDisplayedText)
{
    // The byte E9 is no UTF-8 by itself and is read as Windows-1252, so it gives the same \x00e9
    // as the UTF-8 pair C3 A9. The last case is U+1D11E: less 0x10000 it is 0xD11E, whose upper
    // ten bits 0x34 give d834 and lower ten bits 0x11E give dd1e. The 5 after \x80 is a literal of
    // its own since C++ would otherwise read it as part of the escape.
    const struct {
        std::string bytes;
        std::string literal;
    } cases[] = {
        {"&About Fretlore...", "L\"&About Fretlore...\""},
        {"", "L\"\""},
        {"say \"hi\"", "L\"say \"\"hi\"\"\""},
        {"C:\\x", "L\"C:\\x005cx\""},
        {"two\nlines", "L\"two\\x000alines\""},
        {"Caf\xC3\xA9", "L\"Caf\\x00e9\""},  // UTF-8
        {"Caf\xE9", "L\"Caf\\x00e9\""},      // Windows-1252
        {"\x80"
         "5",
         "L\"\\x20ac5\""},                            // a hex digit after an escape stays a character
        {"\xF0\x9D\x84\x9E", "L\"\\xd834\\xdd1e\""},  // beyond 16 bits: a surrogate pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideStringLiteral(c.bytes), c.literal) << c.bytes;
        // Checks the reader used by the string table and version tests against the same cases, so
        // that an error in it cannot hide one in the writer.
        EXPECT_EQ(ReadWideLiteral(c.literal), DisplayUtf16(c.bytes)) << c.bytes;
    }
}

// A program with other resources: the script follows its source, not a list of its own.
class OtherResources : public ResourceSource {
public:
    const DialogTemplate* FindDialog(int id) const override { return id == 7 ? &m_dialog : nullptr; }
    std::span<const std::uint8_t> FindDialogInit(int) const override { return {}; }
    // The two numbers are the ends of the range a string can have, so a search that starts late or
    // stops early loses one of them. Other numbers answer nullopt, which stands for no string.
    std::optional<std::string_view> FindString(int id) const override
    {
        if (id == 1)
            return "one";
        if (id == 0xFFFF)
            return "last";
        return std::nullopt;
    }
    std::span<const std::uint8_t> FindIconGroup(int) const override { return {}; }
    std::span<const std::uint8_t> FindBitmap(int) const override { return {}; }

private:
    // Static, because it runs as the initializer of m_dialog, while the object is still being
    // built.
    static DialogTemplate Dialog()
    {
        DialogTemplate dialog;
        dialog.id = 7;
        dialog.style = 0x80000000u;
        dialog.cx = 10;
        dialog.cy = 10;
        dialog.language = 0x0407;
        return dialog;
    }
    DialogTemplate m_dialog = Dialog();
};

TEST(ResourceScript, FollowsItsSource)
{
    // The source is a temporary that is gone after this statement, so what is read from the script
    // below must be the script's own copy.
    const ResourceScript script = MakeResourceScript(OtherResources(), kVersionRecord, kIdentity, kFolder);
    const std::vector<std::pair<std::string, std::string>> expected{{"7 5", "dialog-7.bin"},
                                                                    {"1 24", "application.manifest"}};
    EXPECT_EQ(FileStatements(script.text), expected);
    EXPECT_NE(script.text.find("LANGUAGE 0x07, 0x01\n7 5 "), std::string::npos);  // the dialog's own language
    EXPECT_EQ(Block(script.text, "STRINGTABLE"),
              (std::vector<std::string>{"1, L\"one\"", "65535, L\"last\""}));
}

TEST(ApplicationManifest, AsksForWhatTheProgramNeedsAndNoCodePage)
{
    const std::string manifest = ApplicationManifest(kVersionRecord, kIdentity);
    const ResourceScript script = FretloreScript();
    // The manifest is made twice from the same record and identity, so its text must depend on
    // nothing else, such as the time.
    EXPECT_EQ(*FindFile(script, "application.manifest"),
              std::vector<std::uint8_t>(manifest.begin(), manifest.end()));
    // Each fragment is searched for by itself: their order is free, but spacing and attribute
    // order inside one are exact. The first spells out the version and has to change with the
    // program's.
    const char* wanted[] = {
        R"(name="io.github.fretlore.Fretlore" version="1.0.0.0" processorArchitecture="amd64")",
        R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
        R"(publicKeyToken="6595b64144ccf1df")",
        R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
        "<supportedOS Id=\"{e2011457-1546-43c5-a5fe-008deee3d3f0}\"/>",
        "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",
        "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>",
        "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
        ">true/pm</dpiAware>",
        ">PerMonitorV2, PerMonitor</dpiAwareness>",
        "<description>Guitar chord reference: chord lists A to G with their tabs</description>",
    };
    for (const char* fragment : wanted)
        EXPECT_NE(manifest.find(fragment), std::string::npos) << fragment;
    // Without this element the process keeps the system's ANSI code page.
    EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);
    // The XML declaration has to be the very first thing in the text, with no blank or byte order
    // mark before it.
    EXPECT_EQ(manifest.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n", 0), 0u);
}

}  // namespace
