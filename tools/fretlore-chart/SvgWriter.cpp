#include "SvgWriter.h"

#include "text/DisplayText.h"

#include <cmath>
#include <cstdio>
#include <ostream>

SvgWriter::SvgWriter(std::ostream& out) : m_out(out)
{
    m_out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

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

void SvgWriter::Close()
{
    const std::string name = m_open.back();
    m_open.pop_back();
    m_out << std::string(m_open.size() * 2, ' ') << "</" << name << ">\n";
}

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
            // XML 1.0 has no place for C0 controls other than tab, line feed and return.
            AppendUtf8(escaped, c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r' ? U'\uFFFD' : c);
        }
    }
    return escaped;
}

std::string SvgNumber(double value)
{
    const double rounded = std::round(value * 10000) / 10000;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", rounded == 0 ? 0.0 : rounded);
    std::string text = buffer;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}
