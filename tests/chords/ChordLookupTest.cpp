#include "chords/ChordLookup.h"

#include "ExpectedChords.h"
#include "support/TempFolder.h"

#include "ini/IniDocument.h"

#include <gtest/gtest.h>

namespace {

std::string Fixture(const std::string& name)
{
    return std::string(FRETLORE_TEST_DATA_DIR) + "/data/" + name;
}

// A file with an entry for every key and both Version entries; each tab is
// "tab of " and the key, so a wrong lookup shows which key it asked for.
std::string CompleteFile()
{
    std::string text;
    for (const ExpectedList& list : ExpectedChordLists()) {
        text += std::string("[") + list.letter + "Chords]\n";
        for (const ExpectedItem& item : list.items)
            text += std::string(item.key) + "=tab of " + item.key + "\n";
    }
    text += "[Version]\nIniver=2.1\nAuthor=Test Author\n";
    return text;
}

const ChordList& List(char letter)
{
    return *ChordCatalogue::Get().FindByLetter(letter);
}

std::vector<StartupBox> Boxes(const StartupFill& fill)
{
    std::vector<StartupBox> boxes;
    for (const BoxText& box : fill.boxes)
        boxes.push_back(box.box);
    return boxes;
}

std::vector<std::string> Texts(const StartupFill& fill)
{
    std::vector<std::string> texts;
    for (const BoxText& box : fill.boxes)
        texts.push_back(box.text);
    return texts;
}

const std::vector<StartupBox> kNineBoxes = {
    StartupBox::TabOf('A'), StartupBox::TabOf('B'), StartupBox::TabOf('C'),
    StartupBox::TabOf('D'), StartupBox::TabOf('E'), StartupBox::TabOf('F'),
    StartupBox::TabOf('G'), StartupBox::Version(),  StartupBox::Author(),
};

// The two texts the user can see are exactly these.
TEST(ChordLookupTest, UserVisibleTexts)
{
    EXPECT_STREQ(
        kMissingDataFileText,
        "Ini not found!\nPlease make sure the file chords.ini is\nin the same directory as this program.");
    EXPECT_STREQ(kPositionErrorText, "Error!");
}

// The nine start-up lookups, in order.
TEST(ChordLookupTest, StartupLookupOrder)
{
    const std::vector<StartupLookup>& lookups = StartupLookups();
    ASSERT_EQ(lookups.size(), 9u);
    const char* sections[] = {"AChords", "BChords", "CChords", "DChords", "EChords",
                              "FChords", "GChords", "Version", "Version"};
    const char* entries[] = {"A", "B", "C", "D", "E", "F", "G", "Iniver", "Author"};
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(lookups[i].section, sections[i]);
        EXPECT_EQ(lookups[i].entry, entries[i]);
        EXPECT_TRUE(lookups[i].box == kNineBoxes[i]) << i;
    }
}

// A complete file fills all nine boxes with the first chords' tabs, version and author.
TEST(ChordLookupTest, StartupWithCompleteFile)
{
    TempFolder folder;
    CIniDocument ini;
    const StartupFill fill = FillAtStartup(ini, folder.Write("chords.ini", CompleteFile()));
    ASSERT_TRUE(fill.loaded);
    EXPECT_EQ(Boxes(fill), kNineBoxes);
    EXPECT_EQ(Texts(fill),
              (std::vector<std::string>{"tab of A", "tab of B", "tab of C", "tab of D", "tab of E",
                                        "tab of F", "tab of G", "2.1", "Test Author"}));
}

// Every position of every list reads its own key from its own section.
TEST(ChordLookupTest, EveryPositionWithCompleteFile)
{
    TempFolder folder;
    CIniDocument ini;
    ASSERT_TRUE(FillAtStartup(ini, folder.Write("chords.ini", CompleteFile())).loaded);
    for (const ExpectedList& expected : ExpectedChordLists()) {
        const ChordList& list = List(expected.letter);
        for (std::size_t p = 0; p < expected.items.size(); ++p)
            EXPECT_EQ(TabTextForPosition(ini, list, static_cast<int>(p)),
                      std::string("tab of ") + expected.items[p].key);
    }
    // The sixth "G" and the first "G5" read the same entry.
    EXPECT_EQ(TabTextForPosition(ini, List('G'), 5), "tab of G5");
    EXPECT_EQ(TabTextForPosition(ini, List('G'), 23), "tab of G5");
    EXPECT_EQ(TabTextForPosition(ini, List('D'), 10), "tab of D/F#2");
}

// A missing file: not loaded, no box texts, and every later pick is empty.
TEST(ChordLookupTest, StartupWithMissingFile)
{
    TempFolder folder;
    CIniDocument ini;
    const StartupFill fill = FillAtStartup(ini, (folder.Path() / "chords.ini").string());
    EXPECT_FALSE(fill.loaded);
    EXPECT_TRUE(fill.boxes.empty());
    EXPECT_EQ(ini.GetFilePath(), (folder.Path() / "chords.ini").string());
    EXPECT_EQ(TabTextForPosition(ini, List('A'), 0), "");
    EXPECT_EQ(TabTextForPosition(ini, List('G'), 47), "");
}

// A path that cannot be read as a file (a folder) counts as missing too.
TEST(ChordLookupTest, StartupWithUnreadablePath)
{
    TempFolder folder;
    CIniDocument ini;
    EXPECT_FALSE(FillAtStartup(ini, folder.Path().string()).loaded);
    EXPECT_FALSE(FillAtStartup(ini, "").loaded);
}

// Small files: what the nine boxes show at start-up.
TEST(ChordLookupTest, StartupWithSmallFiles)
{
    const struct {
        const char* file;
        std::vector<std::string> texts;
    } cases[] = {
        {"empty.ini", {"", "", "", "", "", "", "", "", ""}},
        {"version-only.ini", {"", "", "", "", "", "", "", "1.0", "Jo Bloggs"}},
        // "A = x" names "A ", "a" is not "A", "A1" in BChords serves nothing,
        // a value keeps its further "=", an empty Iniver stays empty.
        {"near-misses.ini", {"", "", "", "x02210=low", "", "", "320003", "", "Me"}},
    };
    for (const auto& c : cases) {
        CIniDocument ini;
        const StartupFill fill = FillAtStartup(ini, Fixture(c.file));
        ASSERT_TRUE(fill.loaded) << c.file;
        EXPECT_EQ(Boxes(fill), kNineBoxes) << c.file;
        EXPECT_EQ(Texts(fill), c.texts) << c.file;
    }
}

// Positions outside a list give "Error!" without asking the store.
TEST(ChordLookupTest, PositionOutsideListIsAnError)
{
    CIniDocument ini;
    ini.SetFilePath(Fixture("empty.ini"));
    ASSERT_TRUE(ini.LoadFile());
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        for (const int position : {-1, list.Count(), list.Count() + 1, -2147483647 - 1, 2147483647})
            EXPECT_EQ(TabTextForPosition(ini, list, position), "Error!") << list.letter << position;
    }
    // The store was never asked, so it recorded no failure.
    EXPECT_EQ(ini.GetLastError(), "");
    // A valid pick afterwards asks it and gets an empty text.
    EXPECT_EQ(TabTextForPosition(ini, List('A'), 0), "");
    EXPECT_EQ(ini.GetLastError(), "Unable to locate specified key.");
}

// A missing entry gives an empty text; other lists' entries are untouched.
TEST(ChordLookupTest, MissingEntryGivesEmptyText)
{
    CIniDocument ini;
    ASSERT_TRUE(FillAtStartup(ini, Fixture("near-misses.ini")).loaded);
    EXPECT_EQ(TabTextForPosition(ini, List('A'), 1), "");  // "A1" only stands in BChords
    EXPECT_EQ(TabTextForPosition(ini, List('B'), 0), "");
    EXPECT_EQ(TabTextForPosition(ini, List('D'), 0), "x02210=low");
    EXPECT_EQ(TabTextForPosition(ini, List('G'), 5), "320033");  // "G5"
    EXPECT_EQ(TabTextForPosition(ini, List('G'), 23), "320033");
}

}  // namespace
