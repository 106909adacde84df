#include "res/VersionRecord.h"
#include "support/ProjectVersion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Joined(const std::array<int, 4>& numbers, int parts, const char* separator)
{
    std::string text;
    for (int i = 0; i < parts; ++i)
        text += (i ? separator : "") + std::to_string(numbers[i]);
    return text;
}

std::string Dotted(const VersionQuad& v, int parts, const char* separator)
{
    return Joined({v.major, v.minor, v.build, v.revision}, parts, separator);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of `attribute` in the XML element that starts at `element`, or "".
std::string AttributeAt(const std::string& xml, std::size_t element, const std::string& attribute)
{
    const std::size_t end = xml.find('>', element);
    const std::size_t start = xml.find(" " + attribute + "=\"", element);
    if (start == std::string::npos || start > end)
        return {};
    const std::size_t value = start + attribute.size() + 3;
    return xml.substr(value, xml.find('"', value) - value);
}

}  // namespace

// The string block holds its eleven keys in their fixed order, with the texts
// that identify the program; the empty ones are present and empty. The two
// version texts tell the project's version: "v1.0" and "1, 0, 0, 0" for 1.0.0.
TEST(VersionRecordTest, StringBlockHasTheKeysInOrder)
{
    struct Expected {
        const char* key;
        const char* value;  // nullptr: the maker's own text, not empty
    };
    const std::string fileVersion = "v" + TheProjectVersion().DisplayText();
    const std::string productVersion = Joined(TheProjectVersion().parts, 4, ", ");
    const std::array<Expected, 11> expected{{
        {"Comments", ""},
        {"CompanyName", nullptr},
        {"FileDescription", nullptr},
        {"FileVersion", fileVersion.c_str()},
        {"InternalName", "Fretlore"},
        {"LegalCopyright", nullptr},
        {"OriginalFilename", "Fretlore.EXE"},
        {"PrivateBuild", ""},
        {"ProductName", "Fretlore"},
        {"ProductVersion", productVersion.c_str()},
        {"SpecialBuild", ""},
    }};
    ASSERT_EQ(kVersionRecord.strings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(kVersionRecord.strings[i].key, expected[i].key);
        if (expected[i].value)
            EXPECT_EQ(kVersionRecord.strings[i].value, expected[i].value);
        else
            EXPECT_FALSE(kVersionRecord.strings[i].value.empty());
    }
    EXPECT_EQ(VersionText("CompanyName"), "Fretlore contributors");
    EXPECT_EQ(VersionText("NoSuchKey"), "");
}

// The fixed part: its signature and kinds, and a block and translation in
// U.S. English with the Unicode code page, named alike.
TEST(VersionRecordTest, FixedPartAndTranslation)
{
    EXPECT_EQ(kVersionRecord.signature, 0xFEEF04BDu);
    EXPECT_EQ(kVersionRecord.structureVersion, 0x00010000u);
    EXPECT_EQ(kVersionRecord.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(kVersionRecord.fileFlags, 0u);
    EXPECT_EQ(kVersionRecord.fileOperatingSystem, 4u);
    EXPECT_EQ(kVersionRecord.fileType, 1u);
    EXPECT_EQ(kVersionRecord.fileSubtype, 0u);
    EXPECT_EQ(kVersionRecord.fileDate, 0u);

    char name[9];
    std::snprintf(name, sizeof name, "%04x%04x", kVersionRecord.translationLanguage,
                  kVersionRecord.translationCodePage);
    EXPECT_EQ(kVersionRecord.stringBlockName, name);
    EXPECT_EQ(kVersionRecord.translationLanguage, 0x0409);
    EXPECT_EQ(kVersionRecord.translationCodePage, 1200);
}

// The numbers, the texts and the desktop metainfo's newest release all tell
// the build's project version (1.0.0 gives 1.0.0.0 and release "1.0").
TEST(VersionRecordTest, VersionNumbersAgreeEverywhere)
{
    const std::string project = Joined(TheProjectVersion().parts, 4, ".");
    EXPECT_EQ(Dotted(kVersionRecord.fileVersion, 4, "."), project);
    EXPECT_EQ(Dotted(kVersionRecord.productVersion, 4, "."), project);
    EXPECT_EQ(VersionText("ProductVersion"), Dotted(kVersionRecord.productVersion, 4, ", "));
    EXPECT_EQ(VersionText("FileVersion"), "v" + Dotted(kVersionRecord.fileVersion, 2, "."));

    const std::string metainfo = ReadFile(FRETLORE_METAINFO_FILE);
    ASSERT_FALSE(metainfo.empty());
    const auto first = metainfo.find("<release ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(AttributeAt(metainfo, first, "version"), Dotted(kVersionRecord.productVersion, 2, "."));
    EXPECT_FALSE(TheReleaseDate().empty());
    EXPECT_EQ(AttributeAt(metainfo, first, "date"), TheReleaseDate());
}
