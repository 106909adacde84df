// Dialog templates as the bytes of Windows dialog resources, checked against
// layouts written out by hand from the documented structures.

#include "framework/DialogResourceBytes.h"
#include "framework/WindowStyles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A default push button whose text is Windows-1252 ("O" and the euro sign),
// and a picture of bitmap 131 without a control number.
constexpr DialogItemTemplate kItems[] = {
    {1, ControlKind::Button, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 5, 6, 40, 14, "O\x80", 0, "OK"},
    {kNoControlNumber, ControlKind::Static, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, -2, 148, 50, "", 131,
     ""},
};

constexpr DialogTemplate kClassic{
    .id = 100,
    .extended = false,
    .style = WS_POPUP | DS_SETFONT,
    .cx = 100,
    .cy = 50,
    .caption = "H\xC3\xA9",  // UTF-8 e acute
    .fontName = "MS",
    .pointSize = 8,
    .items = kItems,
};

constexpr DialogTemplate kExtended{
    .id = 102,
    .extended = true,
    .style = WS_POPUP | DS_SETFONT,
    .exStyle = WS_EX_APPWINDOW,
    .cx = 100,
    .cy = 50,
    .caption = "H\xF0\x9D\x84\x9E",  // UTF-8 G clef, outside the 16-bit plane
    .fontName = "MS",
    .pointSize = 8,
    .weight = 700,
    .italic = true,
    .charset = 1,
    .items = kItems,
};

constexpr DialogTemplate kBare{.id = 1, .style = WS_POPUP, .caption = "", .fontName = "", .items = {}};

// DS_SETFONT without a font of its own: the usual one.
constexpr DialogTemplate kUsualFont{
    .id = 2, .extended = true, .style = WS_POPUP | DS_SETFONT, .caption = "", .items = {}};

const Bytes kClassicBytes = {
    0x40, 0x00, 0x00, 0x80,                          // style
    0x00, 0x00, 0x00, 0x00,                          // extended style
    0x02, 0x00,                                      // two items
    0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x32, 0x00,  // 0, 0, 100 x 50
    0x00, 0x00,                                      // no menu
    0x00, 0x00,                                      // standard class
    0x48, 0x00, 0xE9, 0x00, 0x00, 0x00,              // "H" e-acute
    0x08, 0x00,                                      // 8 point
    0x4D, 0x00, 0x53, 0x00, 0x00, 0x00,              // "MS"
    // item 1 at offset 36
    0x01, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0x00,  // style, extended style
    0x05, 0x00, 0x06, 0x00, 0x28, 0x00, 0x0E, 0x00,  // 5, 6, 40 x 14
    0x01, 0x00,                                      // number 1
    0xFF, 0xFF, 0x80, 0x00,                          // button class
    0x4F, 0x00, 0xAC, 0x20, 0x00, 0x00,              // "O" euro
    0x00, 0x00,                                      // no creation data
    0x00, 0x00,                                      // padding to offset 68
    // item 2
    0x0E, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0xFE, 0xFF, 0x94, 0x00, 0x32, 0x00,  // 0, -2, 148 x 50
    0xFF, 0xFF,                                      // no number
    0xFF, 0xFF, 0x82, 0x00,                          // static class
    0xFF, 0xFF, 0x83, 0x00,                          // bitmap 131
    0x00, 0x00,                                      //
};

const Bytes kExtendedBytes = {
    0x01, 0x00, 0xFF, 0xFF,                          // version 1, extended signature
    0x00, 0x00, 0x00, 0x00,                          // help number
    0x00, 0x00, 0x04, 0x00,                          // extended style
    0x40, 0x00, 0x00, 0x80,                          // style
    0x02, 0x00,                                      // two items
    0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x32, 0x00,  // 0, 0, 100 x 50
    0x00, 0x00, 0x00, 0x00,                          // no menu, standard class
    0x48, 0x00, 0x34, 0xD8, 0x1E, 0xDD, 0x00, 0x00,  // "H" and a surrogate pair
    0x08, 0x00, 0xBC, 0x02, 0x01, 0x01,              // 8 point, weight 700, italic, charset 1
    0x4D, 0x00, 0x53, 0x00, 0x00, 0x00,              // "MS"
    0x00, 0x00,                                      // padding to offset 52
    // item 1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // help number, extended style
    0x01, 0x00, 0x00, 0x50,                          // style
    0x05, 0x00, 0x06, 0x00, 0x28, 0x00, 0x0E, 0x00,  //
    0x01, 0x00, 0x00, 0x00,                          // number 1
    0xFF, 0xFF, 0x80, 0x00,                          //
    0x4F, 0x00, 0xAC, 0x20, 0x00, 0x00,              //
    0x00, 0x00,                                      // offset 88, aligned already
    // item 2
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x0E, 0x00, 0x00, 0x50,                          //
    0x00, 0x00, 0xFE, 0xFF, 0x94, 0x00, 0x32, 0x00,  //
    0xFF, 0xFF, 0xFF, 0xFF,                          // no number: -1 in 32 bits
    0xFF, 0xFF, 0x82, 0x00,                          //
    0xFF, 0xFF, 0x83, 0x00,                          //
    0x00, 0x00,                                      //
};

const Bytes kBareBytes = {
    0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // no items
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // no menu, class, caption; no DS_SETFONT, no font
};

const Bytes kUsualFontBytes = {
    0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,  // version 1, extended signature, help number
    0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80,  // extended style, style
    0x00, 0x00,                                      // no items
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 0, 0, 0 x 0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // no menu, standard class, no caption
    0x08, 0x00, 0x00, 0x00, 0x00, 0x01,              // 8 point, any weight, upright, charset 1
    0x4D, 0x00, 0x53, 0x00, 0x20, 0x00, 0x53, 0x00,  // "MS Sans Serif"
    0x61, 0x00, 0x6E, 0x00, 0x73, 0x00, 0x20, 0x00,  //
    0x53, 0x00, 0x65, 0x00, 0x72, 0x00, 0x69, 0x00,  //
    0x66, 0x00, 0x00, 0x00,                          //
};

struct ResourceCase {
    const char* name;
    const DialogTemplate* tmpl;
    const Bytes* expected;
};

class DialogResourceBytesTest : public testing::TestWithParam<ResourceCase> {};

TEST_P(DialogResourceBytesTest, MatchesTheHandWrittenLayout)
{
    const Bytes actual = DialogResourceBytes(*GetParam().tmpl);
    ASSERT_EQ(actual.size(), GetParam().expected->size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i], (*GetParam().expected)[i]) << "at offset " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogResourceBytesTest,
                         testing::Values(ResourceCase{"Classic", &kClassic, &kClassicBytes},
                                         ResourceCase{"Extended", &kExtended, &kExtendedBytes},
                                         ResourceCase{"NoFontNoItems", &kBare, &kBareBytes},
                                         ResourceCase{"UsualFont", &kUsualFont, &kUsualFontBytes}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DisplayUtf16, DecodesUtf8ElseWindows1252)
{
    EXPECT_EQ(DisplayUtf16("G\xC3\xA9"), u"G\u00E9");
    EXPECT_EQ(DisplayUtf16("G\xE9"), u"G\u00E9");
    EXPECT_EQ(DisplayUtf16("\x80\x9F"), u"\u20AC\u0178");
    EXPECT_EQ(DisplayUtf16(""), u"");
}

}  // namespace
