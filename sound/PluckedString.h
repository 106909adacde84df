#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The samples of one plucked string (Karplus-Strong): a burst of noise that
// circulates in a delay loop whose length is the period, losing its highs on
// every pass through a one-pole lowpass. The loop is tuned to `frequency`
// exactly: an allpass supplies the part of the period that is not a whole
// number of samples. The noise comes from `seed`, so the same string always
// sounds the same. Values lie in [-1, 1] with the loudest at 1.
std::vector<float> PluckString(double frequency, int sampleRate, std::size_t length, std::uint32_t seed);

// The frequency of MIDI note `note` at A4 (note 69) = 440 Hz, equal temperament.
double NoteFrequency(int note);
