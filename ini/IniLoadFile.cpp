#include "ini/IniDocument.h"
#include "ini/IniInputFile.h"
#include "ini/IniLineObserver.h"

#include <algorithm>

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
    std::string line;
    while (!ReadLine(file, line).fail()) {
        IniLineEvent event;
        event.lineNumber = file.LineNumber();
        event.piece = file.Piece();
        event.continues = file.Continues();
        event.hadNul = file.HadNul();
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
