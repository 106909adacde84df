#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A RIFF/WAVE file image of 16-bit mono PCM `samples` at `sampleRate`: the
// 44-byte header (RIFF, "fmt " and "data" chunks, all little-endian) followed
// by the samples, as players that take a sound from memory expect it.
std::vector<std::uint8_t> WaveImage(std::span<const std::int16_t> samples, int sampleRate);
