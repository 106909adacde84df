#include "res/VersionRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Dotted(const VersionQuad& v, int parts, const char* separator)
{
    const std::array<int, 4> numbers{v.major, v.minor, v.build, v.revision};
    std::string text;
    for (int i = 0; i < parts; ++i)
        text += (i ? separator : "") + std::to_string(numbers[i]);
    return text;
}

std::string ReadSourceFile(const std::string& relative)
{
    std::ifstream in(std::string(FRETLORE_SOURCE_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The string block holds its eleven keys in their fixed order, with the texts
// that identify the program; the empty ones are present and empty.
TEST(VersionRecordTest, StringBlockHasTheKeysInOrder)
{
    struct Expected {
        const char* key;
        const char* value;  // nullptr: the maker's own text, not empty
    };
    constexpr std::array<Expected, 11> expected{{
        {"Comments", ""},
        {"CompanyName", nullptr},
        {"FileDescription", nullptr},
        {"FileVersion", "v1.0"},
        {"InternalName", "Fretlore"},
        {"LegalCopyright", nullptr},
        {"OriginalFilename", "Fretlore.EXE"},
        {"PrivateBuild", ""},
        {"ProductName", "Fretlore"},
        {"ProductVersion", "1, 0, 0, 0"},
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

// The numbers, the texts, the build's project version and the desktop
// metainfo's release all tell the same version.
TEST(VersionRecordTest, VersionNumbersAgreeEverywhere)
{
    EXPECT_EQ(Dotted(kVersionRecord.fileVersion, 4, "."), "1.0.0.0");
    EXPECT_EQ(Dotted(kVersionRecord.productVersion, 4, "."), "1.0.0.0");
    EXPECT_EQ(VersionText("ProductVersion"), Dotted(kVersionRecord.productVersion, 4, ", "));
    EXPECT_EQ(VersionText("FileVersion"), "v" + Dotted(kVersionRecord.fileVersion, 2, "."));
    EXPECT_EQ(FRETLORE_PROJECT_VERSION, Dotted(kVersionRecord.productVersion, 3, "."));

    const std::string metainfo = ReadSourceFile("packaging/io.github.fretlore.Fretlore.metainfo.xml");
    ASSERT_FALSE(metainfo.empty());
    const std::string release = "<release version=\"" + Dotted(kVersionRecord.productVersion, 2, ".") + "\"";
    const auto first = metainfo.find("<release ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(metainfo.compare(first, release.size(), release), 0) << "the newest release is not " << release;
}
