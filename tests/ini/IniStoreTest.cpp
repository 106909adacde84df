// The in-memory store: lookups, the last-error rules and the invariants.
#include "ini/IniDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace {

const char kNoSection[] = "Unable to locate specified key.";
const char kNoEntry[] = "Unable to locate specified value.";

// Checks the store's invariants: parallel arrays, unique names, and every
// stored name found at its own position.
void ExpectConsistent(const CIniDocument& ini)
{
    const auto& names = ini.GetSectionNames();
    const auto& sections = ini.GetSections();
    ASSERT_EQ(names.size(), sections.size());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (std::size_t s = 0; s < names.size(); ++s) {
        EXPECT_EQ(ini.FindSection(names[s]), static_cast<int>(s));
        const IniSection& section = sections[s];
        ASSERT_EQ(section.m_names.size(), section.m_values.size());
        EXPECT_EQ(std::set<std::string>(section.m_names.begin(), section.m_names.end()).size(),
                  section.m_names.size());
        for (std::size_t e = 0; e < section.m_names.size(); ++e)
            EXPECT_EQ(ini.FindEntry(static_cast<int>(s), section.m_names[e]), static_cast<int>(e));
    }
}

}  // namespace

// An empty store answers every lookup with "" and the missing-section message.
TEST(IniStoreTest, EmptyStoreReportsMissingSection)
{
    CIniDocument ini;
    EXPECT_EQ(ini.GetLastError(), "");
    EXPECT_EQ(ini.GetEntry("Version", "Author"), "");
    EXPECT_EQ(ini.GetLastError(), kNoSection);
    EXPECT_EQ(ini.FindSection("Version"), -1);
    EXPECT_EQ(ini.FindEntry(-1, "Author"), -1);
}

// A present section without the entry gives the missing-value message.
TEST(IniStoreTest, MissingEntryInPresentSection)
{
    CIniDocument ini;
    ASSERT_TRUE(ini.PutEntry("Version", "Iniver", "1.0", true));
    EXPECT_EQ(ini.GetEntry("Version", "Author"), "");
    EXPECT_EQ(ini.GetLastError(), kNoEntry);
}

// Names match byte for byte: case and surrounding spaces count.
TEST(IniStoreTest, NamesMatchExactly)
{
    CIniDocument ini;
    ini.PutEntry("AChords", "A ", "x02220", true);
    EXPECT_EQ(ini.FindSection("achords"), -1);
    EXPECT_EQ(ini.FindSection("AChords "), -1);
    EXPECT_EQ(ini.GetEntry("AChords", "A"), "");
    EXPECT_EQ(ini.GetLastError(), kNoEntry);
    EXPECT_EQ(ini.GetEntry("AChords", "A "), "x02220");
}

// A success keeps the last failure's message; an empty value is found.
TEST(IniStoreTest, SuccessNeverClearsLastError)
{
    CIniDocument ini;
    ini.PutEntry("Version", "Iniver", "", true);
    ini.PutEntry("Version", "Author", "Someone", true);
    ini.GetEntry("Nowhere", "x");
    EXPECT_EQ(ini.GetEntry("Version", "Author"), "Someone");
    EXPECT_EQ(ini.GetLastError(), kNoSection);
    ini.GetEntry("Version", "x");
    EXPECT_EQ(ini.GetEntry("Version", "Iniver"), "");
    EXPECT_EQ(ini.GetLastError(), kNoEntry);
}

// Putting the same entry twice replaces its value in place.
TEST(IniStoreTest, PutEntryReplacesAndAppends)
{
    CIniDocument ini;
    ini.PutEntry("S", "a", "1", true);
    ini.PutEntry("S", "b", "2", true);
    ini.PutEntry("S", "a", "3", true);
    const IniSection& section = ini.GetSections().at(0);
    EXPECT_EQ(section.m_names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(section.m_values, (std::vector<std::string>{"3", "2"}));
}

// With create false only existing entries change; nothing else is added.
TEST(IniStoreTest, PutEntryWithoutCreate)
{
    CIniDocument ini;
    EXPECT_FALSE(ini.PutEntry("S", "a", "1", false));
    EXPECT_TRUE(ini.GetSections().empty());
    ini.PutEntry("S", "a", "1", true);
    EXPECT_FALSE(ini.PutEntry("S", "b", "2", false));
    EXPECT_FALSE(ini.PutEntry("T", "a", "2", false));
    EXPECT_TRUE(ini.PutEntry("S", "a", "9", false));
    ini.GetEntry("Missing", "x");
    EXPECT_FALSE(ini.PutEntry("T", "a", "2", false));
    EXPECT_EQ(ini.GetLastError(), kNoSection);  // PutEntry leaves it alone
    ASSERT_EQ(ini.GetSections().size(), 1u);
    EXPECT_EQ(ini.GetSections()[0].m_names.size(), 1u);
    EXPECT_EQ(ini.GetEntry("S", "a"), "9");
}

// The empty name is a name like any other, for sections and entries.
TEST(IniStoreTest, EmptyNamesAreStored)
{
    CIniDocument ini;
    ini.PutEntry("", "", "v", true);
    EXPECT_EQ(ini.FindSection(""), 0);
    EXPECT_EQ(ini.FindEntry(0, ""), 0);
    EXPECT_EQ(ini.GetEntry("", ""), "v");
}

// Random sequences of puts keep every invariant and agree with a plain map.
TEST(IniStoreTest, RandomPutsKeepInvariants)
{
    std::mt19937 random(12345);
    CIniDocument ini;
    std::map<std::pair<std::string, std::string>, std::string> expected;
    auto name = [&](int choices) {
        return std::string(1, static_cast<char>('a' + random() % static_cast<unsigned>(choices)));
    };
    for (int i = 0; i < 5000; ++i) {
        const std::string section = name(7) + (random() % 3 == 0 ? name(5) : "");
        const std::string entry = name(26) + name(26);
        const std::string value = std::to_string(i);
        const bool create = random() % 4 != 0;
        const bool existed = expected.count({section, entry}) != 0;
        EXPECT_EQ(ini.PutEntry(section, entry, value, create), create || existed);
        if (create || existed)
            expected[{section, entry}] = value;
    }
    ExpectConsistent(ini);
    for (const auto& [key, value] : expected)
        EXPECT_EQ(ini.GetEntry(key.first, key.second), value);
    std::size_t stored = 0;
    for (const IniSection& section : ini.GetSections())
        stored += section.m_names.size();
    EXPECT_EQ(stored, expected.size());
}
