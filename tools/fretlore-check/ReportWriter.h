#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <tuple>

enum class Severity { Error, Warning };

// The kinds of finding, in the order in which findings about one line are
// reported. Each kind shows at most a limited number of its findings.
enum class FindingKind {
    LongLine,
    NulByte,
    SkippedLine,
    EmptyHeader,
    GivenAgain,
    ServesNothing,
    UnknownSection,
    Notation,
    Music,
    Missing,  // about the file as a whole
    Form,     // how the file is written, told before all else
};
constexpr std::size_t kFindingKinds = static_cast<std::size_t>(FindingKind::Form) + 1;

// Writes a report as its findings come: those about lines in line order (the
// parts of a long line in order, and the kinds of one part in the order
// above), then those about the file as a whole. A finding about a line waits
// only while a finding about an earlier line may still come; the checker says
// how far that is with WriteBefore. Of each kind the first `limit` findings
// are written and the rest only counted, so a huge file gives a report of
// bounded size.
class ReportWriter {
public:
    ReportWriter(std::ostream& out, std::string shownPath, std::size_t limit = kDefaultLimit);

    static constexpr std::size_t kDefaultLimit = 1000;

    // A finding about (a part of) a line. Findings of one kind come in line order.
    void AddLine(FindingKind kind, Severity severity, std::size_t line, std::size_t piece,
                 const std::string& message);
    // Whether a further finding of `kind` would still be shown: when not,
    // LeftOut counts it without its message having to be made.
    bool Shows(FindingKind kind) const { return m_shown[static_cast<std::size_t>(kind)] < m_limit; }
    void LeftOut(FindingKind kind, Severity severity);
    std::size_t Limit() const { return m_limit; }
    // Writes every finding waiting about a line before `line`.
    void WriteBefore(std::size_t line);
    // Writes all line findings and the counts of those left out; from now on
    // only findings about the file as a whole come.
    void EndLines();
    // A finding about the file as a whole, written at once: a missing entry
    // after EndLines, or how the file is written before any line.
    void AddFile(Severity severity, const std::string& message, FindingKind kind = FindingKind::Missing);
    // Writes the count of file findings left out.
    void EndFile();

    std::size_t Errors() const { return m_counts[0]; }
    std::size_t Warnings() const { return m_counts[1]; }
    bool Empty() const { return Errors() + Warnings() == 0; }

private:
    void Count(FindingKind kind, Severity severity);
    void WriteLeftOut(std::size_t kind);
    void Write(std::size_t line, Severity severity, const std::string& message);

    using Key = std::tuple<std::size_t, std::size_t, std::size_t, std::size_t>;  // line, piece, kind, arrival
    std::ostream& m_out;
    std::string m_shownPath;
    std::size_t m_limit;
    std::map<Key, std::pair<Severity, std::string>> m_waiting;
    std::size_t m_arrivals = 0;
    std::array<std::size_t, kFindingKinds> m_shown{};
    std::array<std::size_t, kFindingKinds> m_total{};
    std::array<std::size_t, 2> m_counts{};
};
