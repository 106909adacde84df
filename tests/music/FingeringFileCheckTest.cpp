// The check of a whole data file: every chord key it holds, by its list's rules.
#include "chords/FingeringFileCheck.h"
#include "chords/ChordCatalogue.h"
#include "chords/TabString.h"
#include "ini/IniDocument.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

std::vector<FingeringFinding> CheckFile(const std::string& path, EntryLineRecorder& lines)
{
    CIniDocument ini;
    ini.SetFilePath(path);
    EXPECT_TRUE(ini.LoadFile(lines)) << path;
    return CheckFingerings(ini, &lines);
}

std::vector<std::string> Lines(const std::vector<FingeringFinding>& findings)
{
    std::vector<std::string> lines;
    for (const FingeringFinding& finding : findings)
        lines.push_back(FormatFinding(finding));
    return lines;
}

// Each finding names section, key, line, tab, notes and problem, in catalogue
// order; equal labels need different fingerings; "G5" is judged as a power
// chord; names that are no chord key are left alone.
TEST(FingeringFileCheckTest, ReportsFindingsInCatalogueOrder)
{
    EntryLineRecorder lines;
    const std::vector<FingeringFinding> findings =
        CheckFile(std::string(FRETLORE_TEST_DATA_DIR) + "/files/findings.ini", lines);
    const std::vector<std::string> expected = {
        "[AChords] A1=x02220 (line 3): sounds A2 E3 A3 C#4 E4: same fingering as A, but \"A\" items need "
        "different fingerings",
        "[AChords] A/C#=x02220 (line 6): sounds A2 E3 A3 C#4 E4: lowest note A, but A/C# needs C#",
        "[AChords] A13= (line 8): empty tab",
        "[AChords] Am=x02410 (line 4): sounds A2 E3 B3 C4 E4: B is not a tone of Am",
        "[DChords] D/F#=x00232 (line 10): sounds A2 D3 A3 D4 F#4: lowest note A, but D/F# needs F#",
        "[GChords] G5=320003 (line 12): sounds G2 B2 D3 G3 B3 G4: B is not a tone of G5",
        "[GChords] G52=x-10-12-12-x-x (line 14): sounds G3 D4 G4: same fingering as G51, but \"G5\" items "
        "need different fingerings",
    };
    EXPECT_EQ(Lines(findings), expected);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].section, "AChords");
    EXPECT_EQ(findings[0].key, "A1");
    EXPECT_EQ(findings[0].line, 3u);
    EXPECT_EQ(findings[0].tab, "x02220");
    EXPECT_EQ(findings[0].kind, FingeringFindingKind::SameAsEarlier);
    EXPECT_EQ(findings[1].kind, FingeringFindingKind::Fingering);
    EXPECT_EQ(findings[2].kind, FingeringFindingKind::Notation);
}

// A name given twice is judged by its last value, found on its last line.
TEST(FingeringFileCheckTest, JudgesTheLastOfRepeatedEntries)
{
    EntryLineRecorder lines;
    const std::vector<FingeringFinding> findings =
        CheckFile(std::string(FRETLORE_TEST_DATA_DIR) + "/files/repeated.ini", lines);
    const std::vector<std::string> expected = {
        "[AChords] Am=x02412 (line 4): sounds A2 E3 B3 C4 F#4: B is not a tone of Am",
        "[AChords] Am=x02412 (line 4): sounds A2 E3 B3 C4 F#4: F# is not a tone of Am",
    };
    EXPECT_EQ(Lines(findings), expected);
}

// The bundled file: all 269 chord keys in catalogue order, each a correct and
// playable fingering, the equal labels all different, and its version and author.
TEST(BundledDataFileTest, PassesTheMusicalCheck)
{
    EntryLineRecorder lines;
    CIniDocument ini;
    ini.SetFilePath(std::string(FRETLORE_SOURCE_DIR) + "/data/chords.ini");
    ASSERT_TRUE(ini.LoadFile(lines));
    for (const FingeringFinding& finding : CheckFingerings(ini, &lines))
        ADD_FAILURE() << FormatFinding(finding);

    std::size_t previousLine = 0;
    std::set<std::string> keys;
    std::size_t total = 0;
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        std::set<std::string> listKeys;
        for (const ChordItem& item : list.items) {
            if (!listKeys.insert(item.key).second)
                continue;
            const std::size_t line = lines.LineOf(list.letterSection, item.key);
            EXPECT_GT(line, previousLine) << list.letterSection << " " << item.key;
            previousLine = line;
            ++total;
        }
    }
    EXPECT_EQ(total, 269u);
    EXPECT_EQ(ini.GetSectionNames(), (std::vector<std::string>{"AChords", "BChords", "CChords", "DChords",
                                                               "EChords", "FChords", "GChords", "Version"}));
    std::size_t entries = 0;
    for (std::size_t s = 0; s + 1 < ini.GetSections().size(); ++s)
        entries += ini.GetSections()[s].m_names.size();
    EXPECT_EQ(entries, 269u);  // nothing beyond the chord keys
    EXPECT_EQ(ini.GetEntry("Version", "Iniver"), "1.0");
    // A name that fits the 35-unit author box; the About box says "Fretlore contributors".
    EXPECT_EQ(ini.GetEntry("Version", "Author"), "Fretlore");
}

// Every bundled tab is in the short form of six symbols, frets 0 to 9, so the
// boxes show it whole; the dashed form is left to users' own files.
TEST(BundledDataFileTest, EveryTabIsSixSymbols)
{
    CIniDocument ini;
    ini.SetFilePath(std::string(FRETLORE_SOURCE_DIR) + "/data/chords.ini");
    ASSERT_TRUE(ini.LoadFile());
    std::size_t judged = 0;
    for (const ChordList& list : ChordCatalogue::Get().Lists()) {
        for (const ChordItem& item : list.items) {
            const std::string tab = ini.GetEntry(list.letterSection, item.key);
            TabString read;
            std::string error;
            ASSERT_TRUE(TabString::Read(tab, read, error)) << item.key << "=" << tab << ": " << error;
            EXPECT_EQ(tab.size(), 6u) << list.letterSection << " " << item.key << "=" << tab;
            EXPECT_EQ(read.ToText(), tab) << list.letterSection << " " << item.key;
            ++judged;
        }
    }
    EXPECT_EQ(judged, 270u);  // every item, "G5" twice
}

}  // namespace
