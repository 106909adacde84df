// The Windows resources as Windows sees them: read back from the built
// Fretlore.EXE through the system's functions and compared with the tables in
// res/. This test executable carries the same generated script, so what the
// manifest does to a running process is checked on it.

#include "framework/DialogResourceBytes.h"
#include "res/FretloreResources.h"
#include "res/ResourceData.h"
#include "res/ResourceIds.h"
#include "res/VersionRecord.h"
#include "tests/res/LittleEndian.h"
#include "tests/res/WindowsResources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using Bytes = ByteVector;

// Windows' resource type numbers.
constexpr int kIcon = 3, kBitmap = 2, kDialog = 5, kString = 6, kGroupIcon = 14, kVersion = 16,
              kManifest = 24;
// The type number the script writes for dlginit-102.bin, in its statement 102 240.
constexpr int kDialogInit = 240;

constexpr std::uint16_t kProgramLanguage = 0x0409;
constexpr std::size_t kBitmapFileHeaderSize = 14;
constexpr unsigned kUtf8CodePage = 65001;

const ResourceSource& Tables()
{
    return FretloreResources::Get();
}

Bytes Vec(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Widens character by character, which is right only for ASCII; texts that may hold more go
// through DisplayUtf16.
std::u16string Ascii16(std::string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

TEST(WineResources, DialogsAreTheTemplatesBytes)
{
    for (int id : {IDD_ABOUTBOX, IDD_FRETLORE_DIALOG, IDD_CHORD_DIAGRAM}) {
        const DialogTemplate* tmpl = Tables().FindDialog(id);
        ASSERT_NE(tmpl, nullptr);
        // An optional without a value never equals a vector, so a missing resource fails here
        // without a check of its own.
        EXPECT_EQ(ReadProgramResource(kDialog, id), DialogResourceBytes(*tmpl)) << "dialog " << id;
    }
}

TEST(WineResources, MainDialogCarriesTheListsInitialData)
{
    const std::optional<Bytes> init = ReadProgramResource(kDialogInit, IDD_FRETLORE_DIALOG);
    ASSERT_TRUE(init);
    EXPECT_EQ(*init, Vec(Tables().FindDialogInit(IDD_FRETLORE_DIALOG)));
    // These two dialogs must have no such resource at all; an empty one would fail too.
    EXPECT_FALSE(ReadProgramResource(kDialogInit, IDD_ABOUTBOX));
    EXPECT_FALSE(ReadProgramResource(kDialogInit, IDD_CHORD_DIAGRAM));
}

TEST(WineResources, StringTableHoldsString101Alone)
{
    EXPECT_EQ(LoadProgramString(IDS_ABOUTBOX), DisplayUtf16(*Tables().FindString(IDS_ABOUTBOX)));
    // The block of strings 96 to 111 holds no other.
    for (int id = 96; id <= 111; ++id) {
        if (id != IDS_ABOUTBOX) {
            EXPECT_FALSE(LoadProgramString(id)) << id;
        }
    }
}

TEST(WineResources, StringTableHoldsTheDiagramItemInABlockOfItsOwn)
{
    EXPECT_EQ(LoadProgramString(IDS_CHORDDIAGRAM), DisplayUtf16(*Tables().FindString(IDS_CHORDDIAGRAM)));
    EXPECT_EQ(LoadProgramString(IDS_CHORDDIAGRAM), std::u16string(u"Chord &Diagram\tCtrl+D"));
    // Windows stores strings in blocks of 16 that start at multiples of 16. The integer division
    // finds the start: for 101 it gives 6, and 6 * 16 is 96.
    const int first = IDS_CHORDDIAGRAM / 16 * 16;
    for (int id = first; id < first + 16; ++id) {
        if (id != IDS_CHORDDIAGRAM) {
            EXPECT_FALSE(LoadProgramString(id)) << id;
        }
    }
}

TEST(WineResources, IconGroupHoldsThe32Then16PixelImage)
{
    const std::optional<Bytes> group = ReadProgramResource(kGroupIcon, IDR_MAINFRAME);
    ASSERT_TRUE(group);
    const std::span<const std::uint8_t> file = IconGroup128File();
    // The sizes follow from 4 bits per pixel: a 40-byte header, 16 colours of 4 bytes, the pixels
    // and a one-bit mask with rows padded to 4 bytes. For 32 pixels that is 40 + 64 + 512 + 128 =
    // 744, for 16 pixels 40 + 64 + 128 + 64 = 296.
    const struct {
        int size;
        std::uint32_t bytes;
        int image;
    } entries[] = {{32, 744, 1}, {16, 296, 2}};
    EXPECT_EQ(ReadU16(*group, 2), 1u);  // icons
    ASSERT_EQ(ReadU16(*group, 4), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // Six bytes of header come first, so the entries are at 6 and 20. The .ico file's entries
        // have 16 bytes because their last field is a 4-byte offset, where the group has a 2-byte
        // image number.
        const std::size_t entry = 6 + 14 * i;  // a group entry is an .ico entry with a number for its offset
        EXPECT_EQ(ReadU8(*group, entry), static_cast<std::uint32_t>(entries[i].size));
        EXPECT_EQ(ReadU8(*group, entry + 1), static_cast<std::uint32_t>(entries[i].size));
        EXPECT_EQ(ReadU8(*group, entry + 2), 16u);  // colours
        EXPECT_EQ(ReadU16(*group, entry + 4), 1u);  // planes
        EXPECT_EQ(ReadU16(*group, entry + 6), 4u);  // bits per pixel
        EXPECT_EQ(ReadU32(*group, entry + 8), entries[i].bytes);
        EXPECT_EQ(ReadU16(*group, entry + 12), static_cast<std::uint32_t>(entries[i].image));

        const std::optional<Bytes> image = ReadProgramResource(kIcon, entries[i].image);
        ASSERT_TRUE(image) << "icon image " << entries[i].image;
        // The image's place in the .ico file stands 12 bytes into its entry, so it is read at 18
        // and at 34.
        const std::size_t offset = ReadU32(file, 6 + 16 * i + 12);
        EXPECT_EQ(*image, Bytes(file.begin() + offset, file.begin() + offset + entries[i].bytes));
    }
}

TEST(WineResources, BannerIsTheBitmapFileWithoutItsFileHeader)
{
    const std::span<const std::uint8_t> file = Tables().FindBitmap(IDB_BANNER);
    ASSERT_GT(file.size(), kBitmapFileHeaderSize);
    // A bitmap resource begins with the info header; the 14 bytes before it exist only in a .bmp
    // file.
    EXPECT_EQ(ReadProgramResource(kBitmap, IDB_BANNER),
              Bytes(file.begin() + kBitmapFileHeaderSize, file.end()));
    // Goes through LoadBitmapW, so it also shows that Windows can make a bitmap of these bytes.
    EXPECT_EQ(ProgramBitmapSize(IDB_BANNER), (std::pair{220, 80}));
}

TEST(WineResources, VersionRecordFixedPart)
{
    const Bytes info = ProgramVersionInfo();
    ASSERT_FALSE(info.empty());
    const std::optional<Bytes> fixed = QueryVersionValue(info, u"\\");
    ASSERT_TRUE(fixed);
    // The fixed part is 13 fields of 4 bytes, 52 in all. ReadU32 gives 0 past the end, which would
    // match the fields that are 0, so the size is settled first.
    ASSERT_EQ(fixed->size(), 13 * 4u);
    const VersionRecord& v = kVersionRecord;
    // Two version numbers share one field, the first in the upper 16 bits: 1.0 becomes 0x00010000.
    // Each number has to fit in 16 bits.
    const auto high = [](const VersionQuad& q) { return std::uint32_t(q.major) << 16 | q.minor; };
    const auto low = [](const VersionQuad& q) { return std::uint32_t(q.build) << 16 | q.revision; };
    // The order is that of the fields in the file. The 64-bit date fills two of them, upper half
    // first.
    const std::uint32_t expected[13] = {
        v.signature,
        v.structureVersion,
        high(v.fileVersion),
        low(v.fileVersion),
        high(v.productVersion),
        low(v.productVersion),
        v.fileFlagsMask,
        v.fileFlags,
        v.fileOperatingSystem,
        v.fileType,
        v.fileSubtype,
        std::uint32_t(v.fileDate >> 32),
        std::uint32_t(v.fileDate),
    };
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_EQ(ReadU32(*fixed, 4 * i), expected[i]) << "field " << i;
}

TEST(WineResources, VersionRecordStringsAndTranslation)
{
    const Bytes info = ProgramVersionInfo();
    ASSERT_FALSE(info.empty());
    // The path names the block and then the key, as in \StringFileInfo\040904b0\ProductName.
    const std::u16string block = u"\\StringFileInfo\\" + Ascii16(kVersionRecord.stringBlockName) + u"\\";
    for (const VersionString& entry : kVersionRecord.strings) {
        const std::optional<std::u16string> value = QueryVersionText(info, block + Ascii16(entry.key));
        ASSERT_TRUE(value) << entry.key;
        // The length counts the final NUL; an empty value is a lone NUL.
        EXPECT_EQ(*value, DisplayUtf16(entry.value) + u'\0') << entry.key;
    }
    const std::optional<Bytes> translation = QueryVersionValue(info, u"\\VarFileInfo\\Translation");
    ASSERT_TRUE(translation);
    // One translation is a pair of 16-bit numbers, language then code page; a second pair would
    // make the value 8 bytes long.
    ASSERT_EQ(translation->size(), 4u);
    EXPECT_EQ(ReadU16(*translation, 0), kVersionRecord.translationLanguage);
    EXPECT_EQ(ReadU16(*translation, 2), kVersionRecord.translationCodePage);
}

// The keys of the string block in the order the record holds them: each
// node is length, value length, type, NUL-ended UTF-16 key, then its value
// and children, each on a 4-byte boundary.
std::vector<std::u16string> StringBlockKeys(const Bytes& record)
{
    const auto key = [&](std::size_t node) {
        std::u16string text;
        // The key starts after the three 16-bit numbers. The bound ends the loop on a key that has
        // no NUL before the end of the record.
        for (std::size_t at = node + 6; ReadU16(record, at) != 0 && at < record.size(); at += 2)
            text.push_back(static_cast<char16_t>(ReadU16(record, at)));
        return text;
    };
    const auto children = [&](std::size_t node) {
        // Skips the three numbers and the key with its NUL, then rounds up to a multiple of 4. For
        // the root, whose key VS_VERSION_INFO has 15 characters, 6 + 32 = 38 becomes 40.
        std::size_t at = (node + 6 + (key(node).size() + 1) * 2 + 3) & ~std::size_t(3);
        // Type 1 marks a text, whose length is counted in UTF-16 units and so is doubled; other
        // values are counted in bytes. The root's 52 bytes after 40 put its first child at 92.
        const std::size_t valueLength = ReadU16(record, node + 2) * (ReadU16(record, node + 4) == 1 ? 2 : 1);
        at = (at + valueLength + 3) & ~std::size_t(3);
        std::vector<std::size_t> nodes;
        const std::size_t end = node + ReadU16(record, node);
        // A child of length 0 has to end the loop: the position is already a multiple of 4, so the
        // step below would stay where it is forever.
        while (at + 6 < end && ReadU16(record, at) != 0) {
            nodes.push_back(at);
            // A node's length leaves out the padding behind it, so the next one starts at the
            // rounded position.
            at = (at + ReadU16(record, at) + 3) & ~std::size_t(3);
        }
        return nodes;
    };
    std::vector<std::u16string> keys;
    // The root is at 0, and the keys lie three levels below it: StringFileInfo, then the block
    // named by language and code page, then the entries. VarFileInfo, the root's other child, is
    // skipped.
    for (std::size_t info : children(0)) {
        if (key(info) != u"StringFileInfo")
            continue;
        for (std::size_t table : children(info)) {
            if (key(table) == DisplayUtf16(kVersionRecord.stringBlockName)) {
                for (std::size_t entry : children(table))
                    keys.push_back(key(entry));
            }
        }
    }
    return keys;
}

TEST(WineResources, VersionRecordKeepsItsElevenKeysInOrder)
{
    // Reads the raw record because VerQueryValueW finds a value by its name and cannot show the
    // order of the keys.
    const std::optional<Bytes> record = ReadProgramResource(kVersion, 1);
    ASSERT_TRUE(record);
    std::vector<std::u16string> expected;
    for (const VersionString& entry : kVersionRecord.strings)
        expected.push_back(DisplayUtf16(entry.key));
    EXPECT_EQ(StringBlockKeys(*record), expected);
}

TEST(WineResources, EveryResourceExistsInTheProgramsOneLanguage)
{
    // A string resource is numbered by its block, counting from 1: string 101 is in block 101 / 16
    // + 1 = 7. The two icon images are listed besides their group since each is a resource with a
    // language of its own.
    const struct {
        int type;
        int id;
    } resources[] = {
        {kDialog, IDD_ABOUTBOX},
        {kDialog, IDD_FRETLORE_DIALOG},
        {kDialogInit, IDD_FRETLORE_DIALOG},
        {kDialog, IDD_CHORD_DIAGRAM},
        {kString, IDS_ABOUTBOX / 16 + 1},
        {kString, IDS_CHORDDIAGRAM / 16 + 1},
        {kGroupIcon, IDR_MAINFRAME},
        {kIcon, 1},
        {kIcon, 2},
        {kBitmap, IDB_BANNER},
        {kVersion, 1},
        {kManifest, 1},
    };
    for (const auto& r : resources) {
        // A list of exactly one language is expected, so a missing resource, which gives an empty
        // list, fails as well as one that exists in a second language.
        EXPECT_EQ(ProgramResourceLanguages(r.type, r.id), std::vector<std::uint16_t>{kProgramLanguage})
            << "type " << r.type << " number " << r.id;
    }
}

TEST(WineResources, ManifestBringsCommonControls6AndPerMonitorDpi)
{
    const std::optional<Bytes> manifest = ReadProgramResource(kManifest, 1);
    ASSERT_TRUE(manifest);
    EXPECT_NE(std::string(manifest->begin(), manifest->end()).find("Microsoft.Windows.Common-Controls"),
              std::string::npos);

    // The process runs with what the manifest asked for.
    std::string controls;
    // Windows paths ignore case, so the path is lowered before the search. Units from 0x80 up
    // become a question mark, as tolower takes only values that fit in an unsigned char.
    for (char16_t c : CommonControlsFile())
        controls += static_cast<char>(c < 0x80 ? std::tolower(c) : '?');
    // The side-by-side folder in the path shows that the manifest took effect; without it the
    // library would come from the system folder.
    EXPECT_NE(controls.find("\\winsxs\\"), std::string::npos) << controls;
    // The name holds the manifest's public key token and the start of the version. The text stops
    // after 6.0. because the build number differs between systems.
    EXPECT_NE(controls.find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::string::npos)
        << controls;
    // Wine's side-by-side copy of version 6 still reports 5.80 from DllGetVersion.
    if (!RunsUnderWine()) {
        EXPECT_EQ(CommonControlsMajorVersion(), 6u);
    }
    EXPECT_TRUE(RunsPerMonitorDpiAware());
    // The ANSI code page stays the system's: the manifest asks for no UTF-8.
    EXPECT_NE(AnsiCodePage(), kUtf8CodePage);
}

}  // namespace
