#include "ini/IniDocument.h"
#include "ini/IniInputFile.h"
#include "ini/IniLineObserver.h"

#include <algorithm>
#include <array>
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

// One line read ahead, with where it came from.
struct QueuedLine {
    std::string text;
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
            if (CIniDocument::ReadLine(m_file, line.text).fail())
                break;
            line.lineNumber = m_file.LineNumber();
            line.piece = m_file.Piece();
            line.continues = m_file.Continues();
            line.hadNul = m_file.HadNul();
            hint(std::string_view(line.text));
            ++m_count;
        }
        return m_count > 0 ? &m_lines[m_first] : nullptr;
    }

private:
    static constexpr std::size_t kAhead = 8;
    IniInputFile& m_file;
    std::array<QueuedLine, kAhead> m_lines;
    std::size_t m_first = 0;
    std::size_t m_count = 0;
};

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
    switch (file.Open(m_strPath)) {
    case PlatformFile::OpenResult::Opened:
        break;
    case PlatformFile::OpenResult::NotFound:
        return false;
    case PlatformFile::OpenResult::NotReadable:
        m_strLastError = kCannotOpen;
        return false;
    }

    std::string currentSection;
    int currentPosition = -1;  // created with the section's first entry
    LineQueue lines(file);
    // Told of each line as it is read, some lines before its turn: hints the
    // index slot its entry will probe, in the section that is current now.
    const auto hint = [&](std::string_view line) {
        if (currentPosition == -1 || IsHeader(line))
            return;
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            m_sections[static_cast<std::size_t>(currentPosition)].m_nameIndex.Prefetch(
                line.substr(0, equals));
    };
    while (const QueuedLine* queued = lines.Next(hint)) {
        const std::string& line = queued->text;
        IniLineEvent event;
        event.lineNumber = queued->lineNumber;
        event.piece = queued->piece;
        event.continues = queued->continues;
        event.hadNul = queued->hadNul;
        event.text = line;

        if (line.empty()) {
            // An empty line: skipped.
            event.kind = IniLineKind::Empty;
        } else if (IsHeader(line)) {
            // A header: sets the current section, which is made by its first entry.
            event.kind = IniLineKind::Header;
            currentSection.assign(HeaderName(line));
            currentPosition = FindSection(currentSection);
        } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
            // An entry: name before the first "=", value after it.
            event.kind = IniLineKind::Entry;
            const std::string_view text(line);
            event.name = text.substr(0, equals);
            event.value = text.substr(equals + 1);
            if (currentPosition == -1)
                currentPosition = SectionPosition(currentSection, true);
            PutEntryAt(currentPosition, event.name, event.value, true, &event.replacedValue);
        } else {
            // Neither header nor entry: holds nothing worth storing.
            event.kind = IniLineKind::Skipped;
        }

        if (observer != nullptr) {
            event.section = currentSection;
            observer->OnLine(event);
        }
    }
    file.Close();
    return true;
}
