#pragma once

#include "ini/LargeTableAllocator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Where a name or value lies in its document's text: an offset and a length,
// so that it stays valid when the text moves as it grows.
struct IniTextSpan {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The spans of a list of names or values.
using IniTextSpans = std::vector<IniTextSpan, LargeTableAllocator<IniTextSpan>>;

// The text that a document's names and values refer to: every file it loaded,
// kept whole as it was read, and behind it the names and values that PutEntry
// was given. It only grows, so a span is valid for the document's life. A load
// then costs one large block and not two heap strings per entry.
class IniText {
public:
    // Offsets are 32 bits: a document holds at most this much text.
    static constexpr std::size_t kMaxSize = UINT32_MAX;

    IniText() = default;
    // A text that holds at most `maxSize` (at most kMaxSize) bytes: for tests
    // of what happens at the limit, without gigabytes.
    explicit IniText(std::size_t maxSize) : m_maxSize(maxSize < kMaxSize ? maxSize : kMaxSize) {}
    IniText(const IniText&) = delete;
    IniText& operator=(const IniText&) = delete;
    ~IniText();

    std::string_view View(IniTextSpan span) const { return {m_bytes + span.offset, span.length}; }

    // The span of `text`: where it lies when it is already a part of this text
    // (as the loader's names and values are), else where its copy now ends it.
    // Throws std::length_error when the copy would pass MaxSize(); PutEntry
    // reserves the room first, so it never does.
    IniTextSpan SpanOf(std::string_view text);

    // Makes room for at least `bytes` more bytes behind the text; false, with
    // nothing changed, when the text would pass MaxSize().
    bool Reserve(std::size_t bytes);
    std::size_t MaxSize() const { return m_maxSize; }
    // How many more bytes the text can take.
    std::size_t Room() const { return m_maxSize - m_size; }
    // The room behind the text, to read into, and how large it is.
    char* End() { return m_bytes + m_size; }
    std::size_t Spare() const { return m_capacity - m_size; }
    // Adds `bytes` of the room to the text.
    void Commit(std::size_t bytes) { m_size += bytes; }
    // Drops the text from `size` on.
    void Truncate(std::size_t size) { m_size = size; }

    const char* Data() const { return m_bytes; }
    std::size_t Size() const { return m_size; }

private:
    char* m_bytes = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_maxSize = kMaxSize;
};
