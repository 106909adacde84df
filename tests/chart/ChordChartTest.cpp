#include "ChordChart.h"
#include "SvgWriter.h"

#include "chords/ChordDiagram.h"
#include "ini/IniDocument.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::size_t Occurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The bundled file: every one of its 269 chord tabs drawn, one list a page.
TEST(ChordChartTest, DrawsEveryTabOfTheBundledFile)
{
    CIniDocument ini;
    ini.SetFilePath(std::string(FRETLORE_SOURCE_DIR) + "/data/chords.ini");
    ASSERT_TRUE(ini.LoadFile());
    const std::vector<ChartSection> sections = CollectChart(ini);
    ASSERT_EQ(sections.size(), 7u);
    std::size_t chords = 0;
    for (const ChartSection& section : sections) {
        for (const ChartChord& chord : section.chords) {
            EXPECT_TRUE(MakeChordDiagram(chord.label, chord.tab, Handedness::Right).drawn)
                << chord.key << "=" << chord.tab;
            ++chords;
        }
    }
    EXPECT_EQ(chords, 269u);

    std::ostringstream svg;
    EXPECT_EQ(WriteChart(sections, svg), 269u);
    const std::string text = svg.str();
    EXPECT_EQ(Occurrences(text, "font-weight=\"bold\" text-anchor=\"middle\""), 269u);  // one label a diagram
    EXPECT_EQ(Occurrences(text, "<rect width=\"210\" height=\"297\""), 7u);             // one page a list
    EXPECT_EQ(Occurrences(text, "No diagram"), 0u);
    EXPECT_NE(text.find("height=\"2079mm\""), std::string::npos);
}

// A list longer than a page goes on over the next one.
TEST(ChordChartTest, ContinuesALongListOnANewPage)
{
    ChartSection section{'A', "AChords", {}};
    for (int i = 0; i < 50; ++i)
        section.chords.push_back({"A", "A" + std::to_string(i), "x02220"});
    std::ostringstream svg;
    EXPECT_EQ(WriteChart({section}, svg), 50u);
    EXPECT_EQ(Occurrences(svg.str(), "<rect width=\"210\" height=\"297\""), 2u);
    EXPECT_EQ(Occurrences(svg.str(), ">A (continued)<"), 1u);
}

// Text is escaped for XML, whatever bytes a file holds.
TEST(SvgWriterTest, EscapesText)
{
    const std::pair<std::string, std::string> cases[] = {
        {"A#7 (Bb7)", "A#7 (Bb7)"},
        {"<x&\"y'>", "&lt;x&amp;&quot;y&apos;&gt;"},
        {"\xC3\xA9", "\xC3\xA9"},  // UTF-8 stays
        {"\xE9x", "\xC3\xA9x"},    // other bytes are Windows-1252
        {"a\x01"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                     // a control XML cannot hold
        {"\xEF\xBF\xBF\xEF\xBF\xBE", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // U+FFFF and U+FFFE: no XML characters
        {"\xEF\xBF\xBD\xF0\x9D\x84\x9E", "\xEF\xBF\xBD\xF0\x9D\x84\x9E"},  // U+FFFD and above U+FFFF stay
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate's bytes are Windows-1252
        // Controls XML can hold, as references: nothing a terminal acts on.
        {"a\tb", "a&#x9;b"},
        {"a\r\nb", "a&#xD;&#xA;b"},
        {"\x7F\xC2\x85\xC2\x9B", "&#x7F;&#x85;&#x9B;"},                   // DEL and C1 controls
        {"\xE2\x80\xAE\xE2\x81\xA6\xD8\x9C", "&#x202E;&#x2066;&#x61C;"},  // bidirectional controls
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(EscapeXml(text), escaped) << text;

    std::ostringstream out;
    SvgWriter svg(out);
    svg.Open("g", {{"id", "a<b"}});
    svg.Text("text", {}, "C&D");
    svg.Close();
    EXPECT_EQ(
        out.str(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<g id=\"a&lt;b\">\n  <text>C&amp;D</text>\n</g>\n");
}

// Numbers come out short and the same everywhere.
TEST(SvgWriterTest, WritesNumbers)
{
    const std::pair<double, const char*> cases[] = {
        {210, "210"}, {12.5, "12.5"}, {1.0 / 30, "0.0333"}, {-3, "-3"}, {-0.00001, "0"}, {0.99999, "1"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(SvgNumber(value), text) << value;
}

}  // namespace
