#pragma once

#include <span>

// The fundamental frequency of `samples`, a stretch of one steady tone, in Hz:
// the lag of the first autocorrelation peak near the highest one within the
// periods of `lowestHz` to `highestHz`, refined on the furthest whole multiple
// of that period the stretch holds and by a parabola through the peak.
// `samples` must hold at least a window and the longest period after it.
double EstimateFrequency(std::span<const double> samples, int sampleRate, double lowestHz, double highestHz);

// How far `measured` lies from `expected`, in cents (hundredths of a semitone).
double CentsBetween(double measured, double expected);
