#include "common/TerminalText.h"

#include <gtest/gtest.h>

namespace {

// Which byte strings count as UTF-8, and what each shows as.
TEST(TextDecodingTest, Utf8OrWindows1252)
{
    const struct {
        const char* bytes;
        bool utf8;
        const char* shown;
    } cases[] = {
        {"", true, ""},
        {"Am7(add B)", true, "Am7(add B)"},
        {"\xC3\xA9t\xC3\xA9", true, "\xC3\xA9t\xC3\xA9"},         // "été"
        {"\xF0\x9D\x84\x9E", true, "\xF0\x9D\x84\x9E"},           // U+1D11E, four bytes
        {"\xEF\xBB\xBF", true, "\xEF\xBB\xBF"},                   // U+FEFF
        {"caf\xE9", false, "caf\xC3\xA9"},                        // Windows-1252 é
        {"\xC3\x28", false, "\xC3\x83("},                         // lead byte without its follower
        {"\xC0\xAF", false, "\xC3\x80\xC2\xAF"},                  // overlong "/"
        {"\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate
        {"\xF4\x90\x80\x80", false, "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},  // above U+10FFFF
        {"\xE2\x82", false, "\xC3\xA2\xE2\x80\x9A"},                              // cut short
        {"\xFF", false, "\xC3\xBF"},
        {"\x80", false, "\xE2\x82\xAC"},  // the euro sign
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.utf8) << c.bytes;
        EXPECT_EQ(ToDisplayUtf8(c.bytes), c.shown) << c.bytes;
    }
}

// All 32 bytes 0x80 to 0x9F, the five undefined ones as C1 controls.
TEST(TextDecodingTest, Windows1252HighBytes)
{
    std::string bytes;
    for (int b = 0x80; b <= 0x9F; ++b)
        bytes += static_cast<char>(b);
    const char* expected =
        "\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
        "\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178";
    EXPECT_EQ(ToDisplayUtf8(bytes), expected);
    EXPECT_TRUE(IsValidUtf8(ToDisplayUtf8(bytes)));
}

// Every byte string, whatever it holds, shows as valid UTF-8.
TEST(TextDecodingTest, EveryByteShowsAsUtf8)
{
    for (int b = 1; b < 256; ++b) {
        const std::string bytes = std::string("x") + static_cast<char>(b) + "y";
        EXPECT_TRUE(IsValidUtf8(ToDisplayUtf8(bytes))) << b;
        EXPECT_TRUE(IsValidUtf8(QuoteForReport(bytes))) << b;
    }
}

// Quoting for the report makes invisible characters visible and cuts long text.
TEST(TextDecodingTest, QuoteForReport)
{
    const struct {
        std::string bytes;
        std::size_t max;
        const char* quoted;
    } cases[] = {
        {"A ", 60, "\"A \""},
        {"a\tb\rc\nd", 60, "\"a\\tb\\rc\\nd\""},
        {"say \"hi\" \\", 60, "\"say \\\"hi\\\" \\\\\""},
        {std::string("\x01\x1B\x7F", 3), 60, "\"\\x01\\x1B\\x7F\""},
        {"\x81\x9D", 60, "\"\\x81\\x9D\""},  // C1 controls from Windows-1252
        {"\xC2\x85", 60, "\"\\x85\""},       // a C1 control written in UTF-8
        {"\xE9t\xE9", 60, "\"\xC3\xA9t\xC3\xA9\""},
        {"abcdef", 3, "\"abc\"..."},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\"\xC3\xA9\xC3\xA9\"..."},  // cut between characters
        {"abc", 3, "\"abc\""},
        {"\xE2\x80\xAE"
         "abc",
         60, "\"\\u202Eabc\""},  // a right-to-left override
        {"\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F", 60, "\"\\u061C\\u200E\\u200F\""},
        {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", 60, "\"\\u202A\\u202B\\u202C\\u202D\""},
        {"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", 60, "\"\\u2066\\u2067\\u2068\\u2069\""},
        {"\xE2\x80\xAF\xE2\x81\xA5", 60, "\"\xE2\x80\xAF\xE2\x81\xA5\""},  // their neighbours stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteForReport(c.bytes, c.max), c.quoted) << c.bytes;
    EXPECT_EQ(EscapeForReport("a\tb", 60), "a\\tb");
    EXPECT_EQ(EscapeForReport("abcdef", 2), "ab...");
}

// A path or an argument keeps its quotes and backslashes but no control.
TEST(TextDecodingTest, EscapeNameForReport)
{
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Chords\\\"my\" file.ini", "C:\\Chords\\\"my\" file.ini"},
        {"a\x1B]0;title\x07.ini", "a\\x1B]0;title\\x07.ini"},
        {"--x\x1B[31m\xE2\x80\xAEy", "--x\\x1B[31m\\u202Ey"},
        {"caf\xE9\x9D", "caf\xC3\xA9\\x9D"},  // Windows-1252, its undefined 0x9D a C1 control
    };
    for (const auto& [bytes, shown] : cases)
        EXPECT_EQ(EscapeNameForReport(bytes), shown) << bytes;
}

// Which characters a terminal acts on: the edges of each range.
TEST(TextDecodingTest, TerminalControls)
{
    const std::pair<char32_t, bool> cases[] = {
        {0x00, true},    {0x1F, true},    {0x20, false},   {0x7E, false},   {0x7F, true},    {0x9F, true},
        {0xA0, false},   {0x061B, false}, {0x061C, true},  {0x200D, false}, {0x200E, true},  {0x200F, true},
        {0x2010, false}, {0x2029, false}, {0x202A, true},  {0x202E, true},  {0x202F, false}, {0x2065, false},
        {0x2066, true},  {0x2069, true},  {0x206A, false}, {0xFEFF, false},
    };
    for (const auto& [c, control] : cases)
        EXPECT_EQ(IsTerminalControl(c), control) << std::hex << static_cast<unsigned>(c);
}

// An argument in a message: quoted, escaped, cut after 24 bytes but never
// inside a character.
TEST(TerminalTextTest, QuoteArgumentCutsAtACharacter)
{
    const struct {
        std::string argument;
        std::string quoted;
    } cases[] = {
        {"Cmaj7", "\"Cmaj7\""},
        {"x\x1b[2J", "\"x\\x1B[2J\""},
        {std::string(24, 'a'), "\"" + std::string(24, 'a') + "\""},
        {std::string(30, 'a'), "\"" + std::string(24, 'a') + "...\""},
        // "\xc3\xa9" (é) would straddle the 24th byte: it goes whole.
        {std::string(23, 'a') + "\xc3\xa9zz", "\"" + std::string(23, 'a') + "...\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteArgument(c.argument), c.quoted) << c.argument;
}

}  // namespace
