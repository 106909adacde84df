#include "FileForm.h"

#include <filesystem>
#include <fstream>

FileForm FormOf(std::string_view head, bool whole)
{
    // The longer marks first: UTF-32 LE begins with UTF-16 LE's.
    const struct {
        std::string_view mark;
        FileForm form;
    } marks[] = {
        {std::string_view("\xFF\xFE\0\0", 4), FileForm::Utf32LittleEndian},
        {std::string_view("\0\0\xFE\xFF", 4), FileForm::Utf32BigEndian},
        {"\xFF\xFE", FileForm::Utf16LittleEndian},
        {"\xFE\xFF", FileForm::Utf16BigEndian},
    };
    for (const auto& [mark, form] : marks) {
        if (head.substr(0, mark.size()) == mark)
            return form;
    }

    std::size_t lineFeeds = 0;
    std::size_t loneReturns = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (head[i] == '\n') {
            ++lineFeeds;
        } else if (head[i] == '\r') {
            // A return at the end of the head may have its line feed just after it.
            if (i + 1 < head.size() ? head[i + 1] != '\n' : whole)
                ++loneReturns;
        }
    }
    return loneReturns > lineFeeds ? FileForm::LoneCarriageReturns : FileForm::Readable;
}

std::optional<std::string> FormProblem(FileForm form)
{
    const char* const saveAs = "save the file as UTF-8, with LF or CRLF line ends (in Notepad: \"Save as\", "
                               "Encoding \"UTF-8\")";
    std::string encoding;
    switch (form) {
    case FileForm::Readable:
        return std::nullopt;
    case FileForm::LoneCarriageReturns:
        return std::string(
                   "the file ends its lines with a carriage return (CR) alone, as old Mac files do: the "
                   "program ends a line only at a line feed (LF), so it reads the lines between two line "
                   "feeds (or the whole file, when it has none) as one line; ") +
               saveAs;
    case FileForm::Utf16LittleEndian:
        encoding = "UTF-16 (little-endian: it begins with the byte-order mark FF FE)";
        break;
    case FileForm::Utf16BigEndian:
        encoding = "UTF-16 (big-endian: it begins with the byte-order mark FE FF)";
        break;
    case FileForm::Utf32LittleEndian:
        encoding = "UTF-32 (little-endian: it begins with the byte-order mark FF FE 00 00)";
        break;
    case FileForm::Utf32BigEndian:
        encoding = "UTF-32 (big-endian: it begins with the byte-order mark 00 00 FE FF)";
        break;
    }
    return "the file is written in " + encoding +
           ", which the program cannot read: it reads UTF-8 or Windows-1252, one byte a character, and "
           "sees NUL bytes that cut its lines short; " +
           saveAs;
}

FileForm FormOfFile(const std::string& path)
{
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    std::string head(kFileFormHeadSize, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return FormOf(head, in.eof());
}
