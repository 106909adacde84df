// What the loader tells an observer about each line.
#include "ini/IniLineObserver.h"
#include "ini/IniDocument.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An owned copy of one reported event, in a form that can be compared and printed. The field order
// matters, because the recorder and the expected lists fill it by position.
struct Seen {
    std::size_t line;
    std::size_t piece;
    bool continues;
    IniLineKind kind;
    std::string section, name, value;
    bool replaced;
    bool hadNul;
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print readable records; "+" marks a piece that has more of its line to
// come.
std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << "line " << s.line << "." << s.piece << (s.continues ? "+" : "") << " kind "
               << static_cast<int>(s.kind) << " [" << s.section << "] " << s.name << "=" << s.value
               << (s.replaced ? " (replaced)" : "") << (s.hadNul ? " (NUL)" : "");
}

class Recorder : public IniLineObserver {
public:
    void OnLine(const IniLineEvent& e) override
    {
        // Copies section, name and value into strings of its own, so the records stay valid after
        // the callback returns.
        seen.push_back({e.lineNumber, e.piece, e.continues, e.kind, std::string(e.section),
                        std::string(e.name), std::string(e.value), e.replacedValue, e.hadNul});
    }
    std::vector<Seen> seen;
};

using K = IniLineKind;

// Every line is reported once, in order, with its kind and line number.
TEST(IniLineObserverTest, ReportsEveryLine)
{
    TempFolder folder;
    CIniDocument ini;
    // The length of 29 is given because the NUL in the last line would otherwise end the literal
    // there.
    ini.SetFilePath(folder.Write("f.ini", std::string("[S]\r\n\njunk\na=1\na=2\n[T]\nb\0c=3\n", 29)));
    Recorder recorder;
    ASSERT_TRUE(ini.LoadFile(recorder));
    // A header reports the section it opens, and later lines carry that section. The second "a"
    // counts as replaced. The last line is cut at its NUL, which leaves "b" without "=", so it is
    // skipped.
    const std::vector<Seen> expected = {
        {1, 0, false, K::Header, "S", "", "", false, false},
        {2, 0, false, K::Empty, "S", "", "", false, false},
        {3, 0, false, K::Skipped, "S", "", "", false, false},
        {4, 0, false, K::Entry, "S", "a", "1", false, false},
        {5, 0, false, K::Entry, "S", "a", "2", true, false},
        {6, 0, false, K::Header, "T", "", "", false, false},
        {7, 0, false, K::Skipped, "T", "", "", false, true},
    };
    EXPECT_EQ(recorder.seen, expected);
}

// An over-long line arrives in numbered pieces of one line number.
TEST(IniLineObserverTest, ReportsPiecesOfLongLine)
{
    TempFolder folder;
    CIniDocument ini;
    const std::string longValue(3000, 'x');
    ini.SetFilePath(folder.Write("f.ini", "a=" + longValue + "\nb=1"));
    Recorder recorder;
    ASSERT_TRUE(ini.LoadFile(recorder));
    // Stops here on a wrong count, since the checks below index three records.
    ASSERT_EQ(recorder.seen.size(), 3u);
    EXPECT_EQ(recorder.seen[0].line, 1u);
    EXPECT_EQ(recorder.seen[0].piece, 0u);
    EXPECT_TRUE(recorder.seen[0].continues);
    // A piece holds 2047 characters, and "a=" takes two of them.
    EXPECT_EQ(recorder.seen[0].value.size(), 2045u);
    EXPECT_EQ(recorder.seen[1].line, 1u);
    EXPECT_EQ(recorder.seen[1].piece, 1u);
    EXPECT_FALSE(recorder.seen[1].continues);
    EXPECT_EQ(recorder.seen[1].kind, K::Skipped);  // 957 x's, no "="
    // The number moves on only after the last piece; this line is reported though no line feed
    // ends it.
    EXPECT_EQ(recorder.seen[2].line, 2u);
    EXPECT_EQ(recorder.seen[2].name, "b");
}

}  // namespace
