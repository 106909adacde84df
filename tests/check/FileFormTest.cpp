#include "FileForm.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// What the first bytes of a file say of how it is written.
TEST(FileFormTest, TellsTheFormFromTheFirstBytes)
{
    const struct {
        std::string head;
        bool whole;
        FileForm form;
    } cases[] = {
        {"", true, FileForm::Readable},
        {"[Version]\nIniver=1\n", true, FileForm::Readable},
        {"[Version]\r\nIniver=1\r\n", true, FileForm::Readable},
        {"\xEF\xBB\xBF[Version]\n", true, FileForm::Readable},  // UTF-8's mark
        {"\xFF\xFE[\0V\0"s, true, FileForm::Utf16LittleEndian},
        {"\xFE\xFF\0[\0V"s, true, FileForm::Utf16BigEndian},
        {"\xFF\xFE\0\0[\0\0\0"s, true, FileForm::Utf32LittleEndian},
        {"\0\0\xFE\xFF\0\0\0["s, true, FileForm::Utf32BigEndian},
        {"\xFF\xFE", true, FileForm::Utf16LittleEndian},  // the mark alone
        {"\xFE", true, FileForm::Readable},               // half a mark
        {"x\xFF\xFE", true, FileForm::Readable},          // only at the start
        {"[Version]\rIniver=1\r", true, FileForm::LoneCarriageReturns},
        {"[Version]\rIniver=1\rAuthor=Me\n", true, FileForm::LoneCarriageReturns},  // more CR than LF
        {"[Version]\nIniver=1\rx\n", true, FileForm::Readable},  // a stray CR inside a line
        {"a\r", false, FileForm::Readable},                      // its LF may follow beyond the head
        {"a\r", true, FileForm::LoneCarriageReturns},
        {"a\rb\r\n", false, FileForm::Readable},  // one each
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormOf(c.head, c.whole), c.form) << c.head;
}

// Every form the program cannot read is told with how to save the file.
TEST(FileFormTest, SaysHowToSaveTheFile)
{
    EXPECT_FALSE(FormProblem(FileForm::Readable).has_value());
    for (const FileForm form :
         {FileForm::Utf16LittleEndian, FileForm::Utf16BigEndian, FileForm::Utf32LittleEndian,
          FileForm::Utf32BigEndian, FileForm::LoneCarriageReturns}) {
        const std::optional<std::string> problem = FormProblem(form);
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find("save the file as UTF-8, with LF or CRLF line ends"), std::string::npos);
    }
    EXPECT_NE(FormProblem(FileForm::Utf16BigEndian)->find("UTF-16 (big-endian"), std::string::npos);
    EXPECT_NE(FormProblem(FileForm::Utf32LittleEndian)->find("UTF-32 (little-endian"), std::string::npos);
}

// The file is read only as far as it takes; a long file's CR line ends are
// found in its first lines, and a file that is not there is no form at all.
TEST(FileFormTest, ReadsTheFileItself)
{
    TempFolder folder;
    std::string crLines;
    while (crLines.size() < 3 * kFileFormHeadSize)
        crLines += "name=value\r";
    EXPECT_EQ(FormOfFile(folder.Write("cr.ini", crLines)), FileForm::LoneCarriageReturns);
    EXPECT_EQ(FormOfFile(folder.Write("le.ini", "\xFF\xFE[\0"s)), FileForm::Utf16LittleEndian);
    EXPECT_EQ(FormOfFile(folder.Write("plain.ini", "[Version]\r\n")), FileForm::Readable);
    EXPECT_EQ(FormOfFile((folder.Path() / "none.ini").string()), FileForm::Readable);
    EXPECT_EQ(FormOfFile(folder.Path().string()), FileForm::Readable);
}

}  // namespace
