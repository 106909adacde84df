#include "ChordChart.h"
#include "PdfWriter.h"
#include "SvgWriter.h"

#include "chords/ChordDiagram.h"
#include "chords/Tuning.h"
#include "ini/IniDocument.h"

#include <gtest/gtest.h>

#include <regex>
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
        section.chords.push_back({"A", "A" + std::to_string(i), "x02220", {}, true});
    std::ostringstream svg;
    EXPECT_EQ(WriteChart({section}, svg), 50u);
    EXPECT_EQ(Occurrences(svg.str(), "<rect width=\"210\" height=\"297\""), 2u);
    EXPECT_EQ(Occurrences(svg.str(), ">A (continued)<"), 1u);
}

// A chord's voicings stay on one row: a run that would not fit on what is
// left of a row begins the next.
TEST(ChordChartTest, KeepsAChordsVoicingsOnOneRow)
{
    ChartSection section{'C', "CChords", {}, 3};
    for (const int count : {4, 4, 2}) {
        for (int i = 0; i < count; ++i)
            section.chords.push_back({"C", "x32010", "x32010", {}, i == 0});
    }
    const ChartLayout layout = LayOutChart({section});
    ASSERT_EQ(layout.pages.size(), 1u);
    const std::vector<ChartCell>& cells = layout.pages[0].cells;
    ASSERT_EQ(cells.size(), 10u);
    // Rows by the label's baseline: 4 on the first, 4 then 2 on the next two
    // (the last run fits beside nothing: 4 + 2 = 6 columns).
    EXPECT_EQ(cells[3].label.y, cells[0].label.y);
    EXPECT_GT(cells[4].label.y, cells[3].label.y);
    EXPECT_EQ(cells[4].left, cells[0].left);
    EXPECT_EQ(cells[8].label.y, cells[4].label.y);
    EXPECT_EQ(cells[9].label.y, cells[4].label.y);
    // The heading counts the list's chords, not its cells.
    bool counted = false;
    for (const ChartText& text : layout.pages[0].texts)
        counted = counted || text.text == "[CChords] 3 chords";
    EXPECT_TRUE(counted);
}

// Every page is numbered, on Letter as on A4, and the cells stay on the paper.
TEST(ChordChartTest, NumbersEveryPageOfEitherPaper)
{
    ChartSection section{'A', "AChords", {}, 0};
    for (int i = 0; i < 100; ++i)
        section.chords.push_back({"A", "A" + std::to_string(i), "x02220", {}, true});
    for (const Paper& paper : {kA4, kLetter}) {
        SCOPED_TRACE(paper.name);
        const ChartLayout layout = LayOutChart({section}, paper);
        std::size_t cells = 0;
        for (std::size_t i = 0; i < layout.pages.size(); ++i) {
            const std::string number =
                "Page " + std::to_string(i + 1) + " of " + std::to_string(layout.pages.size());
            EXPECT_EQ(layout.pages[i].texts.back().text, number);
            EXPECT_LT(layout.pages[i].texts.back().y, paper.height);
            for (const ChartCell& cell : layout.pages[i].cells) {
                EXPECT_GE(cell.left, 0);
                EXPECT_LE(cell.left + cell.size, paper.width);
                EXPECT_LT(cell.top + cell.size, layout.pages[i].texts.back().y - 3);
                ++cells;
            }
        }
        EXPECT_EQ(cells, 100u);
        EXPECT_GE(layout.pages.size(), 3u);
    }
}

// Voicing a chart: K voicings of each chord, named, over their tabs; a label
// the finder cannot read keeps one cell saying so.
TEST(ChordChartTest, VoicesEachChord)
{
    ChartSection section{
        'C', "CChords", {{"C", "C", "x32010", {}, true}, {"C(add Q)", "C(add Q)", "", {}, true}}, 0};
    Tuning tuning;
    std::string error;
    ASSERT_TRUE(ReadTuning("Standard", tuning, error));
    const std::vector<ChartSection> voiced = VoiceChart({section}, tuning, 0, 3);
    ASSERT_EQ(voiced.size(), 1u);
    ASSERT_EQ(voiced[0].chords.size(), 4u);
    EXPECT_EQ(voiced[0].entries, 2u);
    EXPECT_EQ(voiced[0].chords[0].tab, "x32010");  // the file's tab leads
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(voiced[0].chords[i].startsGroup, i == 0);
        EXPECT_EQ(voiced[0].chords[i].label.substr(0, 1), "C");
        ASSERT_TRUE(voiced[0].chords[i].diagram.has_value());
        EXPECT_TRUE(voiced[0].chords[i].diagram->drawn);
    }
    EXPECT_FALSE(voiced[0].chords[3].diagram->drawn);
}

// The file's structure: objects where the cross-reference table says they
// begin, a table of 20-byte entries, startxref at the table.
TEST(PdfWriterTest, CrossReferencesEveryObject)
{
    PdfWriter pdf;
    const int catalog = pdf.Reserve();
    const int pages = pdf.Reserve();
    const int info = pdf.Reserve();
    pdf.Object(info, "<< /Title (t) >>");
    pdf.Stream(pages, "0 0 m 1 1 l S");
    pdf.Object(catalog, "<< /Type /Catalog >>");
    std::ostringstream out;
    pdf.Finish(catalog, info, out);
    const std::string file = out.str();
    EXPECT_EQ(file.substr(0, 9), "%PDF-1.4\n");
    EXPECT_EQ(file.substr(file.size() - 6), "%%EOF\n");
    const std::size_t xref = file.find("xref\n0 4\n");
    ASSERT_NE(xref, std::string::npos);
    const std::size_t startxref = file.find("startxref\n");
    EXPECT_EQ(std::stoul(file.substr(startxref + 10)), xref);
    const std::size_t table = xref + 9;
    EXPECT_EQ(file.substr(table, 20), "0000000000 65535 f \n");
    for (int n = 1; n <= 3; ++n) {
        const std::string entry = file.substr(table + 20 * static_cast<std::size_t>(n), 20);
        ASSERT_TRUE(std::regex_match(entry, std::regex("[0-9]{10} 00000 n \n"))) << entry;
        EXPECT_EQ(file.substr(std::stoul(entry), 8), std::to_string(n) + " 0 obj\n") << n;
    }
    EXPECT_NE(file.find("<< /Length 13 >>\nstream\n0 0 m 1 1 l S\nendstream"), std::string::npos);
    EXPECT_NE(file.find("trailer\n<< /Size 4 /Root 1 0 R /Info 3 0 R >>"), std::string::npos);
}

// A reserved object never written is a fault of the caller, not a broken file.
TEST(PdfWriterTest, RefusesAFileWithAMissingObject)
{
    PdfWriter pdf;
    const int catalog = pdf.Reserve();
    pdf.Reserve();
    pdf.Object(catalog, "<< >>");
    std::ostringstream out;
    EXPECT_THROW(pdf.Finish(catalog, catalog, out), std::logic_error);
    EXPECT_TRUE(out.str().empty());
}

// Text as WinAnsiEncoding strings: escapes, octal bytes, replacements.
TEST(PdfWriterTest, EncodesTextInWinAnsi)
{
    const std::pair<std::string, std::string> cases[] = {
        {"C#7 (x)", "(C#7 \\(x\\))"},
        {"a\\b", "(a\\\\b)"},
        {"Zo\xC3\xAB", "(Zo\\353)"},                       // Latin-1 range: the same code
        {"\xE2\x80\xA6 \xE2\x82\xAC", "(\\205 \\200)"},    // … and € from the 0x80 row
        {"\xE2\x99\xAD\xE2\x99\xAF\xE2\x99\xAE", "(b#)"},  // ♭ ♯ ♮
        {"\xCE\x94\xD0\x93", "(?\?)"},                     // Δ, Г: not in the encoding
        {"a\tb\x1B", "(a?b?)"},                            // controls
        {"\xE9", "(\\351)"},                               // a byte that is no UTF-8: Windows-1252
    };
    for (const auto& [text, literal] : cases)
        EXPECT_EQ(PdfString(text), literal) << text;
}

// Widths from the fonts' metrics: what centres a label.
TEST(PdfWriterTest, MeasuresText)
{
    EXPECT_DOUBLE_EQ(PdfTextWidth(PdfFont::Helvetica, "A"), 0.667);
    EXPECT_DOUBLE_EQ(PdfTextWidth(PdfFont::HelveticaBold, "A"), 0.722);
    EXPECT_DOUBLE_EQ(PdfTextWidth(PdfFont::Helvetica, "il"), 0.444);
    EXPECT_DOUBLE_EQ(PdfTextWidth(PdfFont::Helvetica, "\xE2\x82\xAC"), 0.556);  // €
    EXPECT_DOUBLE_EQ(PdfTextWidth(PdfFont::Helvetica, "\xCE\x94"), PdfTextWidth(PdfFont::Helvetica, "?"));
    EXPECT_DOUBLE_EQ(PdfTextWidth(PdfFont::Helvetica, ""), 0);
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
