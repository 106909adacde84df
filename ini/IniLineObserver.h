#pragma once

#include <cstddef>
#include <string_view>

// What the loader made of one line of the file.
enum class IniLineKind {
    Empty,    // no characters: skipped
    Header,   // "[name]": sets the current section
    Entry,    // "name=value": stored in the current section
    Skipped,  // neither a header nor holding "=": ignored
};

// One line as the loader read it. The views are valid only during the call.
struct IniLineEvent {
    std::size_t lineNumber = 0;  // 1-based line of the file
    std::size_t piece = 0;       // 0, or 1, 2, ... for the parts of an over-long line after its first
    bool continues = false;      // more of this line follows in a further piece
    IniLineKind kind = IniLineKind::Empty;
    std::string_view text;       // the line as parsed (at most 2047 bytes, cut at a NUL)
    bool hadNul = false;         // a NUL byte cut the text short
    std::string_view section;    // current section after a header; the entry's section
    std::string_view name;       // entry name (Entry only)
    std::string_view value;      // entry value (Entry only)
    bool replacedValue = false;  // Entry: the name already existed and its value was replaced
};

// Told about every line that CIniDocument::LoadFile reads, in file order, so a
// tool can report on a file exactly as the program reads it.
class IniLineObserver {
public:
    virtual ~IniLineObserver() = default;
    virtual void OnLine(const IniLineEvent& line) = 0;
};
