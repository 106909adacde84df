#include "ReportWriter.h"

#include <ostream>

namespace {

// What the note about findings left out calls each kind.
const char* const kKindNames[kFindingKinds] = {
    "over-long lines",
    "lines with a NUL byte",
    "skipped lines",
    "headers with no entries",
    "names given again",
    "entries that serve nothing",
    "sections the program does not read",
    "tabs not in the tab notation",
    "tabs that fail the musical check",
    "missing entries",
    "notes on how the file is written",
};

std::size_t IndexOf(FindingKind kind)
{
    return static_cast<std::size_t>(kind);
}

}  // namespace

ReportWriter::ReportWriter(std::ostream& out, std::string shownPath, std::size_t limit)
    : m_out(out), m_shownPath(std::move(shownPath)), m_limit(limit)
{}

void ReportWriter::Count(FindingKind kind, Severity severity)
{
    ++m_counts[severity == Severity::Error ? 0 : 1];
    ++m_total[IndexOf(kind)];
}

void ReportWriter::LeftOut(FindingKind kind, Severity severity)
{
    Count(kind, severity);
}

void ReportWriter::AddLine(FindingKind kind, Severity severity, std::size_t line, std::size_t piece,
                           const std::string& message)
{
    Count(kind, severity);
    if (!Shows(kind))
        return;
    ++m_shown[IndexOf(kind)];
    m_waiting.emplace(Key{line, piece, IndexOf(kind), m_arrivals++}, std::pair{severity, message});
}

void ReportWriter::WriteBefore(std::size_t line)
{
    while (!m_waiting.empty() && std::get<0>(m_waiting.begin()->first) < line) {
        const auto& [key, finding] = *m_waiting.begin();
        Write(std::get<0>(key), finding.first, finding.second);
        m_waiting.erase(m_waiting.begin());
    }
}

void ReportWriter::EndLines()
{
    for (const auto& [key, finding] : m_waiting)
        Write(std::get<0>(key), finding.first, finding.second);
    m_waiting.clear();
    for (std::size_t kind = 0; kind < IndexOf(FindingKind::Missing); ++kind)
        WriteLeftOut(kind);
}

void ReportWriter::EndFile()
{
    WriteLeftOut(IndexOf(FindingKind::Missing));
}

void ReportWriter::WriteLeftOut(std::size_t kind)
{
    if (m_total[kind] > m_shown[kind])
        m_out << m_shownPath << ": note: " << m_total[kind] - m_shown[kind] << " more " << kKindNames[kind]
              << " are left out of this report: it shows the first " << m_limit << "\n";
}

void ReportWriter::AddFile(Severity severity, const std::string& message, FindingKind kind)
{
    Count(kind, severity);
    if (!Shows(kind))
        return;
    ++m_shown[IndexOf(kind)];
    Write(0, severity, message);
}

void ReportWriter::Write(std::size_t line, Severity severity, const std::string& message)
{
    m_out << m_shownPath << ":";
    if (line != 0)
        m_out << line << ":";
    m_out << (severity == Severity::Error ? " error: " : " warning: ") << message << "\n";
}
