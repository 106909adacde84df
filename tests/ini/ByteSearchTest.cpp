// FindByte searches its first bytes in registers and the rest with memchr: it
// must give memchr's answer wherever the byte lies, on either side of a word or
// of the hand-over, and whatever bytes surround it.
#include "ini/ByteSearch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Every place of the byte sought, and none, in texts of every length up to
// well past the hand-over to memchr; neighbours one bit away from it (which a
// careless word trick takes for it) and bytes with the high bit set around it.
TEST(ByteSearchTest, GivesMemchrsAnswerEverywhere)
{
    const char sought[] = {'\n', '=', '\0', '\x80'};
    for (const char wanted : sought) {
        for (std::size_t size = 0; size <= 150; ++size) {
            for (std::size_t at = 0; at <= size; ++at) {  // at == size: absent
                std::string text(size, static_cast<char>(wanted ^ 1));
                for (std::size_t i = 0; i < size; i += 3)
                    text[i] = '\xFF';
                if (at < size)
                    text[at] = wanted;
                if (at + 1 < size)
                    text[at + 1] = wanted;  // only the first counts
                const void* expected = std::memchr(text.data(), wanted, size);
                ASSERT_EQ(FindByte(text.data(), size, wanted), expected)
                    << "byte " << int(static_cast<unsigned char>(wanted)) << ", size " << size << ", at "
                    << at;
            }
        }
    }
}

// Only the bytes it is given are searched: a match just past them is none.
TEST(ByteSearchTest, StopsAtTheGivenSize)
{
    const std::string text = std::string(100, 'a') + "=";
    for (std::size_t size : {0u, 7u, 8u, 9u, 63u, 64u, 65u, 100u})
        EXPECT_EQ(FindByte(text.data(), size, '='), nullptr) << size;
    EXPECT_EQ(FindByte(text.data(), 101, '='), text.data() + 100);
}

}  // namespace
