#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Writes a PDF file object by object: each object is numbered when it is
// made, written in full, and its byte offset kept for the cross-reference
// table that Finish writes. Content streams are left uncompressed, so the
// file is plain ASCII a reader can diff; text goes in the standard Type 1
// fonts every reader has, so nothing is embedded.
class PdfWriter {
public:
    PdfWriter();

    // A number for an object written later (a parent its children refer to).
    int Reserve();
    // Writes object `number` as `body` ("<< /Type /Catalog ... >>").
    void Object(int number, std::string_view body);
    // Writes object `number` as a stream of `data`, its /Length counted here.
    void Stream(int number, std::string_view data);
    // The cross-reference table and the trailer naming `root` (the catalog)
    // and `info`; then the whole file to `out`. Every reserved object must
    // have been written.
    void Finish(int root, int info, std::ostream& out);

private:
    std::string m_file;
    std::vector<std::size_t> m_offsets;  // by object number - 1; npos until written
};

// `number` PDF objects refer to as "N 0 R".
std::string PdfReference(int number);

// `text` (UTF-8; other bytes read as Windows-1252) as a PDF string literal in
// WinAnsiEncoding, the encoding of the standard fonts: "(C#7 \(x\))". A
// character WinAnsiEncoding lacks becomes "?", except the music signs ♭ ♯ ♮,
// which become "b", "#" and nothing; controls become "?" too. Bytes outside
// printable ASCII are written as octal escapes.
std::string PdfString(std::string_view text);

// The characters of `text` as PdfString encodes them, one byte each.
std::string WinAnsiBytes(std::string_view text);

// The standard fonts the chart uses.
enum class PdfFont { Helvetica, HelveticaBold };
// The base font's name: "Helvetica".
const char* PdfFontName(PdfFont font);
// The advance width of `text` set in `font` at size 1 (the em).
double PdfTextWidth(PdfFont font, std::string_view text);

// A number as a PDF operand: no exponent, at most four decimals, no trailing zeros.
std::string PdfNumber(double value);
