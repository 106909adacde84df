#pragma once

#include "res/Version.h"

#include <array>
#include <cstdint>
#include <string_view>

// The program's version record: what the Windows build writes into the
// executable's version resource. Its numbers and version texts come from the
// project's version (res/Version.h), as do the About box's and the metainfo's.

// A four-part version number, most significant part first.
struct VersionQuad {
    std::uint16_t major;
    std::uint16_t minor;
    std::uint16_t build;
    std::uint16_t revision;
};

// One key and its text in the record's string block.
struct VersionString {
    std::string_view key;
    std::string_view value;
};

struct VersionRecord {
    // The fixed part.
    std::uint32_t signature;
    std::uint32_t structureVersion;
    VersionQuad fileVersion;
    VersionQuad productVersion;
    std::uint32_t fileFlagsMask;
    std::uint32_t fileFlags;
    std::uint32_t fileOperatingSystem;
    std::uint32_t fileType;
    std::uint32_t fileSubtype;
    std::uint64_t fileDate;

    // The one string block, named by language and code page in hexadecimal,
    // and its entries in the order they are written. Empty entries are kept.
    std::string_view stringBlockName;
    std::array<VersionString, 11> strings;

    // The one translation of the variable part.
    std::uint16_t translationLanguage;
    std::uint16_t translationCodePage;
};

inline constexpr std::string_view kMakerName = "Fretlore contributors";
// The file and the product are the same, at the project's version.
inline constexpr VersionQuad kProgramVersion{FRETLORE_VERSION_MAJOR, FRETLORE_VERSION_MINOR,
                                             FRETLORE_VERSION_PATCH, FRETLORE_VERSION_TWEAK};

inline constexpr VersionRecord kVersionRecord{
    .signature = 0xFEEF04BD,
    .structureVersion = 0x00010000,
    .fileVersion = kProgramVersion,
    .productVersion = kProgramVersion,
    .fileFlagsMask = 0x3F,
    .fileFlags = 0,
    .fileOperatingSystem = 4,  // 32-bit Windows
    .fileType = 1,             // an application
    .fileSubtype = 0,
    .fileDate = 0,
    .stringBlockName = "040904b0",
    .strings = {{
        {"Comments", ""},
        {"CompanyName", kMakerName},
        {"FileDescription", "Guitar chord reference: chord lists A to G with their tabs"},
        {"FileVersion", "v" FRETLORE_VERSION_TEXT},
        {"InternalName", "Fretlore"},
        {"LegalCopyright", "Copyright (C) 2026 Fretlore contributors"},
        {"OriginalFilename", "Fretlore.EXE"},
        {"PrivateBuild", ""},
        {"ProductName", "Fretlore"},
        {"ProductVersion", FRETLORE_VERSION_LIST},
        {"SpecialBuild", ""},
    }},
    .translationLanguage = 0x0409,  // U.S. English
    .translationCodePage = 1200,    // Unicode (UTF-16)
};

// The text of `key` in the string block, or an empty view when there is none.
constexpr std::string_view VersionText(std::string_view key)
{
    for (const VersionString& entry : kVersionRecord.strings) {
        if (entry.key == key)
            return entry.value;
    }
    return {};
}
