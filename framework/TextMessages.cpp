/*
 * Reads text from a message parameter and writes text back through one, accepting null pointers
 * both ways.
 */
#include "framework/TextMessages.h"

#include <algorithm>
#include <cstring>

namespace afx {

const char* TextParameter(LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    return text != nullptr ? text : "";
}

LRESULT CopyText(const std::string& bytes, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || size == 0) {
        return 0;
    }
    // The zero check above keeps size - 1 from wrapping; "Hello" with size 4 stores "Hel" and
    // returns 3.
    const std::size_t count = std::min<std::size_t>(bytes.size(), size - 1);
    std::memcpy(out, bytes.data(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

}  // namespace afx
