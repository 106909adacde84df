/*
 * Streams indented XML straight to the output while a stack of open element names supplies both
 * the indentation and the end tags. Open, Empty and Text share Start for the beginning of a tag
 * and differ in how they finish it; Open pushes a name, which Close pops again. Attribute values
 * and text pass through EscapeXml, but element and attribute names are written as given.
 */
#include "SvgWriter.h"

#include "common/TerminalText.h"
#include "text/DisplayText.h"

#include <cmath>
#include <cstdio>
#include <ostream>

SvgWriter::SvgWriter(std::ostream& out) : m_out(out)
{
    m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

// Leaves the tag unfinished, so the caller must go on with ">" or "/>".
void SvgWriter::Start(std::string_view name, const SvgAttributes& attributes)
{
    m_out << std::string(m_open.size() * 2, ' ') << '<' << name;
    for (const auto& [attribute, value] : attributes)
        m_out << ' ' << attribute << "=\"" << EscapeXml(value) << '"';
}

void SvgWriter::Open(std::string_view name, const SvgAttributes& attributes)
{
    Start(name, attributes);
    m_out << ">\n";
    m_open.emplace_back(name);
}

void SvgWriter::Empty(std::string_view name, const SvgAttributes& attributes)
{
    Start(name, attributes);
    m_out << "/>\n";
}

void SvgWriter::Text(std::string_view name, const SvgAttributes& attributes, std::string_view text)
{
    Start(name, attributes);
    m_out << '>' << EscapeXml(text) << "</" << name << ">\n";
}

// Needs an open element. The name is popped before the indentation is counted, so the end tag
// lines up with its start tag.
void SvgWriter::Close()
{
    const std::string name = m_open.back();
    m_open.pop_back();
    m_out << std::string(m_open.size() * 2, ' ') << "</" << name << ">\n";
}

namespace {

// The characters XML 1.0 can hold at all, raw or as a reference.
bool IsXmlCharacter(char32_t c)
{
    return c == U'\t' || c == U'\n' || c == U'\r' || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

std::string EscapeXml(std::string_view text)
{
    std::string escaped;
    for (const char32_t c : DecodeForDisplay(text)) {
        switch (c) {
        case U'&':
            escaped += "&amp;";
            break;
        case U'<':
            escaped += "&lt;";
            break;
        case U'>':
            escaped += "&gt;";
            break;
        case U'"':
            escaped += "&quot;";
            break;
        case U'\'':
            escaped += "&apos;";
            break;
        default:
            if (!IsXmlCharacter(c)) {
                AppendUtf8(escaped, U'\uFFFD');
            } else if (IsTerminalControl(c)) {
                // As a reference: the same character to an XML reader (and
                // kept as it is, where a raw tab or line end in an attribute
                // would become a space), but nothing a terminal acts on.
                char reference[16];
                // A tab becomes "&#x9;".
                std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(c));
                escaped += reference;
            } else {
                AppendUtf8(escaped, c);
            }
        }
    }
    return escaped;
}

std::string SvgNumber(double value)
{
    // A value such as -0.00001 rounds to minus zero, which compares equal to 0 and is replaced
    // below, so "-0" is not written.
    const double rounded = std::round(value * 10000) / 10000;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", rounded == 0 ? 0.0 : rounded);
    std::string text = buffer;
    // 100 is printed as "100.0000", loses its zeros back to the point and then the point, so the
    // zeros before it stay.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}
