/*
 * Builds a PDF file in one string and hands it to the stream in a single write at the end. Reserve
 * gives out a number, Object or Stream appends the body and notes where it starts, and Finish
 * turns those offsets into the cross-reference table, so it must come last. The text helpers share
 * one conversion to WinAnsiEncoding: PdfString writes the same bytes that PdfTextWidth measures,
 * which keeps anchored text in place.
 */
#include "PdfWriter.h"

#include "SvgWriter.h"

#include "text/DisplayText.h"

#include <array>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace {

// The advance widths of the standard fonts for WinAnsiEncoding's codes 32 to
// 255, in thousandths of the em (the fonts' AFM metrics); 0 for the codes
// the encoding leaves unassigned, which are never written.
// clang-format off
const std::array<short, 224> kHelvetica = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 584, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1010, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 0,
    556, 0, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,
};
// Indexed like the regular table, by code minus 32, so PdfTextWidth can pick either one and use
// the same lookup.
const std::array<short, 224> kHelveticaBold = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 584, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 0,
    556, 0, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556,
};
// clang-format on

// The characters WinAnsiEncoding puts at codes 0x80 to 0x9F; 0 where none.
constexpr std::array<char32_t, 32> kHighCodes = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The WinAnsiEncoding code of `c`, or 0 when it has none.
unsigned char WinAnsiCode(char32_t c)
{
    // In these two ranges the encoding's codes equal the Unicode values. 0x7F to 0x9F are left
    // out, being controls in Unicode.
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    // The index gives the code: U+2019 stands at index 18, so it becomes 0x80 + 18 = 0x92. Empty
    // slots are skipped, or a NUL character would match one and get a code.
    for (std::size_t i = 0; i < kHighCodes.size(); ++i)
        if (kHighCodes[i] != 0 && kHighCodes[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

}  // namespace

PdfWriter::PdfWriter()
{
    m_file = "%PDF-1.4\n";
}

int PdfWriter::Reserve()
{
    // Object numbers start at 1, as number 0 belongs to the table's free entry; hence the `number
    // - 1` wherever an offset is looked up.
    m_offsets.push_back(std::string::npos);
    return static_cast<int>(m_offsets.size());
}

void PdfWriter::Object(int number, std::string_view body)
{
    // The offset is taken before anything is appended, so it points at the object's number. at()
    // throws for a number that was never reserved, 0 included. Writing a number twice makes the
    // table point at the later copy.
    m_offsets.at(static_cast<std::size_t>(number - 1)) = m_file.size();
    m_file += std::to_string(number) + " 0 obj\n";
    m_file += body;
    m_file += "\nendobj\n";
}

void PdfWriter::Stream(int number, std::string_view data)
{
    // The length covers the data alone, without the line feed added before "endstream".
    std::string body = "<< /Length " + std::to_string(data.size()) + " >>\nstream\n";
    body += data;
    body += "\nendstream";
    Object(number, body);
}

void PdfWriter::Finish(int root, int info, std::ostream& out)
{
    // Taken before the table is appended, as startxref must give the table's own first byte.
    const std::size_t xref = m_file.size();
    // The count is one more than the objects because of the free entry 0: five objects give "0 6".
    m_file += "xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n";
    // Each entry is exactly 20 bytes, its line end a space and a line feed.
    m_file += "0000000000 65535 f \n";
    for (const std::size_t offset : m_offsets) {
        // The throw comes before anything goes to `out`, so a forgotten object leaves the stream
        // untouched.
        if (offset == std::string::npos)
            throw std::logic_error("a PDF object was reserved but never written");
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        m_file += entry;
    }
    m_file += "trailer\n<< /Size " + std::to_string(m_offsets.size() + 1) + " /Root " + PdfReference(root) +
              " /Info " + PdfReference(info) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    // The offsets count bytes of this string, so the stream must be one that doesn't translate
    // line feeds; a text-mode file on Windows would shift them.
    out << m_file;
}

std::string PdfReference(int number)
{
    return std::to_string(number) + " 0 R";
}

std::string WinAnsiBytes(std::string_view text)
{
    std::string bytes;
    // Works on characters, not bytes: the three UTF-8 bytes of a sharp sign become one "#". The
    // music signs are handled first, since WinAnsiCode has no code for them and they would end as
    // "?".
    for (const char32_t c : DecodeForDisplay(text)) {
        if (c == U'\u266D')  // ♭
            bytes += 'b';
        else if (c == U'\u266F')  // ♯
            bytes += '#';
        else if (c == U'\u266E')  // ♮: a natural note needs no sign
            continue;
        else if (const unsigned char code = WinAnsiCode(c); code != 0)
            bytes += static_cast<char>(code);
        else
            bytes += '?';
    }
    return bytes;
}

std::string PdfString(std::string_view text)
{
    std::string literal = "(";
    for (const char byte : WinAnsiBytes(text)) {
        // Made unsigned first, because where char is signed a byte such as 0xE9 is negative and
        // would fail the range test and print as a long octal number.
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '(' || byte == ')' || byte == '\\') {
            literal += '\\';
            literal += byte;
        } else if (code < 0x20 || code >= 0x7F) {
            char escape[8];
            // The escape has three digits throughout, so a digit that follows in the text isn't
            // read as part of it. 0xE9 becomes \351.
            std::snprintf(escape, sizeof escape, "\\%03o", code);
            literal += escape;
        } else {
            literal += byte;
        }
    }
    return literal + ")";
}

const char* PdfFontName(PdfFont font)
{
    return font == PdfFont::HelveticaBold ? "Helvetica-Bold" : "Helvetica";
}

double PdfTextWidth(PdfFont font, std::string_view text)
{
    const std::array<short, 224>& widths = font == PdfFont::HelveticaBold ? kHelveticaBold : kHelvetica;
    // Summed as whole thousandths and divided once at the end. "C7" in Helvetica is 722 + 556 =
    // 1278, so 1.278.
    int total = 0;
    for (const char byte : WinAnsiBytes(text)) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 32)
            total += widths[code - 32];
    }
    return total / 1000.0;
}

std::string PdfNumber(double value)
{
    // Sharing the SVG's number format keeps the coordinates of both outputs alike.
    return SvgNumber(value);
}
