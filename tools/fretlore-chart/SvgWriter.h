#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An element's attributes in the order they are written.
using SvgAttributes = std::vector<std::pair<std::string_view, std::string>>;

// Writes an SVG document element by element, indented, every attribute value
// and text escaped. Elements opened must be closed in reverse order.
class SvgWriter {
public:
    explicit SvgWriter(std::ostream& out);

    // `<name attributes>`: its content follows until Close.
    void Open(std::string_view name, const SvgAttributes& attributes);
    // `<name attributes/>`.
    void Empty(std::string_view name, const SvgAttributes& attributes);
    // `<name attributes>text</name>`.
    void Text(std::string_view name, const SvgAttributes& attributes, std::string_view text);
    // Closes the element opened last.
    void Close();

private:
    void Start(std::string_view name, const SvgAttributes& attributes);

    std::ostream& m_out;
    std::vector<std::string> m_open;
};

// `text` fit for XML character data or a quoted attribute: the five special
// characters as references, bytes that are not UTF-8 read as Windows-1252
// (as the program shows them), every character XML cannot hold (most C0
// controls, U+FFFE, U+FFFF) as U+FFFD, and the other controls a terminal
// acts on (tab, line ends, DEL, C1, bidirectional) as character references,
// so the document is well-formed and safe to print.
std::string EscapeXml(std::string_view text);

// A number as SVG wants it: no exponent, at most four decimals, no trailing
// zeros, the same on every system ("12.5", "0.0333", "-3").
std::string SvgNumber(double value);
