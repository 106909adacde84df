#include "sound/WaveImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The 44-byte header of three samples at 44.1 kHz, byte for byte, and the
// samples after it little-endian, negative ones in two's complement.
TEST(WaveImageTest, HeaderAndSamplesByteForByte)
{
    const std::vector<std::int16_t> samples = {1, -2, 0x1234};
    const std::vector<std::uint8_t> expected = {
        'R',  'I',  'F',  'F',  42,   0,    0, 0,  // RIFF, 36 + 6 bytes follow
        'W',  'A',  'V',  'E',                     //
        'f',  'm',  't',  ' ',  16,   0,    0, 0,  // the format chunk, 16 bytes
        1,    0,    1,    0,                       // PCM, one channel
        0x44, 0xAC, 0,    0,                       // 44100 samples a second
        0x88, 0x58, 0x01, 0,                       // 88200 bytes a second
        2,    0,    16,   0,                       // 2 bytes a frame, 16 bits a sample
        'd',  'a',  't',  'a',  6,    0,    0, 0,  // the data chunk, 6 bytes
        0x01, 0x00, 0xFE, 0xFF, 0x34, 0x12,        // 1, -2, 0x1234
    };
    EXPECT_EQ(WaveImage(samples, 44100), expected);
}

// No samples is still a whole file: the header, with empty data.
TEST(WaveImageTest, NoSamplesIsAHeaderAlone)
{
    const std::vector<std::uint8_t> image = WaveImage({}, 22050);
    ASSERT_EQ(image.size(), 44u);
    EXPECT_EQ(image[4], 36);
    EXPECT_EQ(image[24], 0x22);  // 22050 = 0x5622
    EXPECT_EQ(image[25], 0x56);
    EXPECT_EQ(image[40], 0);
}

}  // namespace
