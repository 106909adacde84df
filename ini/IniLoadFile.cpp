#include "ini/ByteSearch.h"
#include "ini/IniDocument.h"
#include "ini/IniInputFile.h"
#include "ini/IniLineObserver.h"
#include "ini/LoadCost.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

const char kCannotOpen[] = "Unable to open ini file.";

// A header is "[" ... "]": its name is the line less every leading "[" and
// then every trailing "]"; nothing else is removed, spaces included.
bool IsHeader(std::string_view line)
{
    return !line.empty() && line.front() == '[' && line.back() == ']';
}

std::string_view HeaderName(std::string_view line)
{
    line.remove_prefix(std::min(line.find_first_not_of('['), line.size()));
    const std::size_t last = line.find_last_not_of(']');
    return line.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// The line feeds in [begin, end). Counted into one byte over stretches of 255,
// which the compiler turns into wide compares: std::count keeps a full-width
// counter for every byte and reads a large file at less than half the speed.
std::size_t LineFeedsIn(const char* begin, const char* end)
{
    FRETLORE_INI_COST(bytesExamined, end - begin);
    constexpr std::size_t kStretch = 255;
    std::size_t total = 0;
    while (begin < end) {
        const std::size_t length = std::min(kStretch, static_cast<std::size_t>(end - begin));
        unsigned char count = 0;
        for (std::size_t i = 0; i < length; ++i)
            count = static_cast<unsigned char>(count + (begin[i] == '\n'));
        total += count;
        begin += length;
    }
    return total;
}

// At most how many entries a section can gain from `text`, which starts at a
// line start, up to its first line, after the first `skip` bytes, that starts
// with "[" (the next header, in the usual file): no more than its lines, nor
// than one for every 16 of its bytes, so that a file of many empty or short
// lines reserves no more than a few times its size. Only a hint: where it is
// too few, the section grows as usual. A load reserves that much once instead
// of growing step by step. Only a header that starts a line counts, and only up
// to the next line that starts with "[", so no two counts overlap and the
// counting reads the file once, whatever it holds.
std::size_t EntriesBeforeNextBracket(std::string_view text, std::size_t skip)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* from = begin + std::min(skip, text.size());
    const char* stop = end;
    while (from < end) {
        const auto* bracket =
            static_cast<const char*>(std::memchr(from, '[', static_cast<std::size_t>(end - from)));
        if (bracket == nullptr)
            break;
        // The text starts at a line start, so a "[" there begins a line too.
        if (bracket == begin || bracket[-1] == '\n') {
            stop = bracket;
            break;
        }
        from = bracket + 1;
    }
    FRETLORE_INI_COST(bytesExamined, stop - begin);
    const std::size_t lineFeeds = LineFeedsIn(begin, stop);
    const std::size_t bytes = static_cast<std::size_t>(stop - begin);
    return std::min(lineFeeds + 1, bytes / 16 + 1);
}

// One line read ahead: what kind it is, and where it came from.
struct QueuedLine {
    std::string_view text;  // a view of the document's text
    IniLineKind kind = IniLineKind::Empty;
    std::size_t equals = 0;      // Entry: position of the first "="
    std::uint32_t nameHash = 0;  // Entry: NameIndex::HashOf the entry name
    std::size_t lineNumber = 0;
    std::size_t piece = 0;
    bool continues = false;
    bool hadNul = false;
};

// Lines read a few ahead of the one being stored. A large section's name index
// is probed at random; hinting each probe's memory early lets the cache misses
// of several lines overlap instead of waiting for one another.
class LineQueue {
public:
    explicit LineQueue(IniInputFile& file) : m_file(file) {}

    // The next line in file order, or nullptr once the file is read. `hint` is
    // called with each line as it is read, before its turn comes.
    template <class Hint>
    const QueuedLine* Next(const Hint& hint)
    {
        if (m_count > 0) {  // the line handed out last time is done with
            m_first = (m_first + 1) % kAhead;
            --m_count;
        }
        while (m_count < kAhead && !m_file.fail()) {
            QueuedLine& line = m_lines[(m_first + m_count) % kAhead];
            if (!m_file.ReadLine(line.text))
                break;
            line.lineNumber = m_file.LineNumber();
            line.piece = m_file.Piece();
            line.continues = m_file.Continues();
            line.hadNul = m_file.HadNul();
            Classify(line);
            hint(line);
            ++m_count;
        }
        return m_count > 0 ? &m_lines[m_first] : nullptr;
    }

private:
    // Empty line, then header, then entry: the first test that holds decides.
    static void Classify(QueuedLine& line)
    {
        const std::string_view text(line.text);
        // The tests below look at the line at most once for the "=", once
        // for the hash of the name before it.
        FRETLORE_INI_COST(bytesExamined, 2 * text.size());
        if (text.empty()) {
            line.kind = IniLineKind::Empty;
        } else if (IsHeader(text)) {
            line.kind = IniLineKind::Header;
        } else if (const char* equals = FindByte(text.data(), text.size(), '='); equals != nullptr) {
            line.equals = static_cast<std::size_t>(equals - text.data());
            line.kind = IniLineKind::Entry;
            line.nameHash = NameIndex::HashOf(text.substr(0, line.equals));
        } else {
            line.kind = IniLineKind::Skipped;
        }
    }

    static constexpr std::size_t kAhead = 8;
    IniInputFile& m_file;
    std::array<QueuedLine, kAhead> m_lines;
    std::size_t m_first = 0;
    std::size_t m_count = 0;
};

IniLineEvent EventOf(const QueuedLine& line, std::string_view section, std::string_view name,
                     std::string_view value, bool replaced)
{
    IniLineEvent event;
    event.kind = line.kind;
    event.lineNumber = line.lineNumber;
    event.piece = line.piece;
    event.continues = line.continues;
    event.hadNul = line.hadNul;
    event.text = line.text;
    event.section = section;
    event.name = name;
    event.value = value;
    event.replacedValue = replaced;
    return event;
}

}  // namespace

IniInputFile& CIniDocument::ReadLine(IniInputFile& file, std::string& line)
{
    file.ReadLine(line);
    return file;
}

bool CIniDocument::LoadFile()
{
    return Load(nullptr);
}

bool CIniDocument::LoadFile(IniLineObserver& observer)
{
    return Load(&observer);
}

bool CIniDocument::Load(IniLineObserver* observer)
{
    IniInputFile file;
    switch (file.Open(m_strPath, m_text)) {
    case PlatformFile::OpenResult::Opened:
        break;
    case PlatformFile::OpenResult::NotFound:
        return false;
    case PlatformFile::OpenResult::NotReadable:
        m_strLastError = kCannotOpen;
        return false;
    }

    // Every name and value below is a view of the file's text in m_text, so
    // storing it copies nothing and m_text does not grow until the load ends.
    std::string_view currentSection;
    int currentPosition = -1;  // created with the section's first entry
    const std::string_view whole = file.Unread();
    const char* const textEnd = whole.data() + whole.size();
    // Entries that may follow before the next header, reserved in the current
    // section once it exists.
    std::size_t comingEntries = EntriesBeforeNextBracket(whole, 0);
    const auto reserveComing = [&] {
        if (currentPosition == -1)
            return;
        FRETLORE_INI_COST(entriesReserved, comingEntries);
        m_sections[static_cast<std::size_t>(currentPosition)].Reserve(comingEntries);
        comingEntries = 0;
    };
    LineQueue lines(file);
    // Told of each line as it is read, some lines before its turn: hints the
    // index slot its entry will probe, in the section that is current now.
    const auto hint = [&](const QueuedLine& line) {
        if (line.kind == IniLineKind::Entry && currentPosition != -1)
            m_sections[static_cast<std::size_t>(currentPosition)].m_nameIndex.Prefetch(line.nameHash);
    };
    while (const QueuedLine* queued = lines.Next(hint)) {
        const std::string_view line(queued->text);
        std::string_view name;
        std::string_view value;
        bool replaced = false;
        switch (queued->kind) {
        case IniLineKind::Header:
            // Sets the current section, which is made by its first entry.
            FRETLORE_INI_COST(bytesExamined, line.size());
            currentSection = HeaderName(line);
            currentPosition = FindSection(currentSection);
            // A piece of a long line that looks like a header reserves
            // nothing: its count would reach past the pieces after it, and a
            // line of many such pieces would count the rest of the file for
            // each, and reserve that much for each of their sections.
            comingEntries = 0;
            if (queued->piece == 0)
                comingEntries = EntriesBeforeNextBracket(
                    {line.data(), static_cast<std::size_t>(textEnd - line.data())}, 1);
            reserveComing();
            break;
        case IniLineKind::Entry:
            // The name before the first "=", the value after it.
            name = line.substr(0, queued->equals);
            value = line.substr(queued->equals + 1);
            if (currentPosition == -1) {
                currentPosition = SectionPosition(currentSection, true);
                reserveComing();
            }
            PutEntryAt(currentPosition, name, queued->nameHash, value, true, &replaced);
            break;
        case IniLineKind::Empty:    // no characters
        case IniLineKind::Skipped:  // neither a header nor holding "=": nothing worth storing
            break;
        }
        // The event is made only for an observer: a plain load of many short
        // lines would spend much of its time filling it.
        if (observer != nullptr)
            observer->OnLine(EventOf(*queued, currentSection, name, value, replaced));
    }
    file.Close();
    // A failed read is no end of the file: what was stored is not all of it.
    if (file.ReadError()) {
        m_strLastError = kCannotOpen;
        return false;
    }
    return true;
}
