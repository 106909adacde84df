/*
 * Builds a complete sound file in memory. WaveImage works out the final size first, then
 * ByteWriter fills the buffer in file order, so the order of the calls is the file's layout.
 */
#include "sound/WaveImage.h"

#include <string_view>

namespace {

// Writes the image front to back into a buffer sized once; writing by position
// rather than appending keeps GCC 12's overflow analysis quiet in Release.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void Tag(std::string_view tag)
    {
        for (const char c : tag) {
            m_out[m_at++] = static_cast<std::uint8_t>(c);
        }
    }

    // Lowest byte first: 44100 is 0xAC44 and goes out in four bytes as 44 AC 00 00.
    void LittleEndian(std::uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i) {
            m_out[m_at++] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }

private:
    std::vector<std::uint8_t>& m_out;
    // Moves on with each byte written, so the buffer must already have room for everything put
    // into it.
    std::size_t m_at = 0;
};

}  // namespace

std::vector<std::uint8_t> WaveImage(std::span<const std::int16_t> samples, int sampleRate)
{
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBytesPerSample = 2;
    constexpr std::uint32_t kPcm = 1;
    constexpr std::size_t kHeaderBytes = 44;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    const auto rate = static_cast<std::uint32_t>(sampleRate);

    std::vector<std::uint8_t> out(kHeaderBytes + dataBytes);
    ByteWriter put(out);
    put.Tag("RIFF");
    // Counts what follows this field: the 44 header bytes less the 8 of the tag and the size
    // itself.
    put.LittleEndian(36 + dataBytes, 4);
    put.Tag("WAVE");
    put.Tag("fmt ");
    put.LittleEndian(16, 4);
    put.LittleEndian(kPcm, 2);
    put.LittleEndian(kChannels, 2);
    put.LittleEndian(rate, 4);
    put.LittleEndian(rate * kChannels * kBytesPerSample, 4);
    put.LittleEndian(kChannels * kBytesPerSample, 2);
    put.LittleEndian(8 * kBytesPerSample, 2);
    put.Tag("data");
    put.LittleEndian(dataBytes, 4);
    for (const std::int16_t sample : samples) {
        // Negative samples keep their two's complement bits: -2 becomes 0xFFFE, written FE FF.
        put.LittleEndian(static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}
