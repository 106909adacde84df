#pragma once

#include "chords/TabString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// How a strummed chord sounds: 16-bit mono at 44.1 kHz, about two seconds.
inline constexpr int kStrumSampleRate = 44100;
inline constexpr std::size_t kStrumLength = 2 * kStrumSampleRate;
// The pick reaches string s (0 = low E) this many samples after the start,
// whether the string sounds or not, as a hand crossing a muted string does.
inline constexpr std::size_t kStrumStringGap = kStrumSampleRate * 30 / 1000;

// `tab` strummed from the low string to the high, each string a plucked
// string at its note in standard tuning (A4 = 440 Hz), fading out at the end.
// Muted strings add nothing. Each string has a fixed share of the range, so
// six at their loudest cannot clip and muting one leaves the others as they
// were. The same tab always gives the same samples.
std::vector<std::int16_t> StrumChord(const TabString& tab);

// The same for any fretted instrument (up to kStrumMostStrings strings): one
// entry a string, low string first, the MIDI note it sounds or
// TabString::kMuted. Six strings sound as StrumChord's; each string's share
// shrinks only beyond six, so that eight cannot clip either.
inline constexpr std::size_t kStrumMostStrings = 8;
std::vector<std::int16_t> StrumNotes(const std::vector<int>& strings);

// The frequency at which string `string` of `tab` sounds, or 0 when muted.
double StringFrequency(const TabString& tab, int string);
