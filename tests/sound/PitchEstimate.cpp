/*
 * Scores how well the samples match themselves shifted by each candidate lag, using one fixed
 * window so that the scores compare fairly. A scan over whole lags picks the period, which then
 * predicts where a later multiple of it lies. The parabola is fitted there, so its small error is
 * divided by the multiple. A result of 0 means the stretch was too short or no peak was found.
 */
#include "tests/sound/PitchEstimate.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Normalised autocorrelation of the first `window` samples with those `lag` later.
double Correlation(std::span<const double> x, std::size_t window, std::size_t lag)
{
    double cross = 0;
    double first = 0;
    double second = 0;
    for (std::size_t n = 0; n < window; ++n) {
        cross += x[n] * x[n + lag];
        first += x[n] * x[n];
        second += x[n + lag] * x[n + lag];
    }
    // A silent stretch has no energy to divide by, so it scores 0.
    return first > 0 && second > 0 ? cross / std::sqrt(first * second) : 0;
}

// The peak's lag between whole lags, from the parabola through its neighbours.
double ParabolicPeak(std::span<const double> x, std::size_t window, std::size_t lag)
{
    const double before = Correlation(x, window, lag - 1);
    const double at = Correlation(x, window, lag);
    const double after = Correlation(x, window, lag + 1);
    const double curvature = before - 2 * at + after;
    // With scores 0.8, 1.0 and 0.9 the curvature is -0.3 and the peak moves 0.17 of a lag towards
    // the higher neighbour.
    return curvature == 0 ? static_cast<double>(lag) : lag + 0.5 * (before - after) / curvature;
}

// The lag of the highest correlation within `reach` lags of `around`.
std::size_t PeakNear(std::span<const double> x, std::size_t window, std::size_t around, std::size_t reach)
{
    std::size_t best = around;
    for (std::size_t lag = around - reach; lag <= around + reach; ++lag) {
        if (Correlation(x, window, lag) > Correlation(x, window, best)) {
            best = lag;
        }
    }
    return best;
}

}  // namespace

double EstimateFrequency(std::span<const double> samples, int sampleRate, double lowestHz, double highestHz)
{
    const auto shortest = static_cast<std::size_t>(sampleRate / highestHz);
    const auto longest = static_cast<std::size_t>(sampleRate / lowestHz);
    if (shortest < 2 || samples.size() < 2 * longest + 2) {
        return 0;
    }
    // Leaves room for lag longest + 1, the furthest one read: 4410 samples and a longest lag of
    // 630 give a window of 3778.
    const std::size_t window = samples.size() - longest - 2;
    std::vector<double> r(longest + 2, 0.0);
    double highest = 0;
    for (std::size_t lag = shortest - 1; lag <= longest + 1; ++lag) {
        r[lag] = Correlation(samples, window, lag);
        // The two outer lags serve only as neighbours in the peak test below.
        if (lag >= shortest && lag <= longest) {
            highest = std::max(highest, r[lag]);
        }
    }
    // The first peak close to the highest: later ones are its multiples.
    std::size_t first = 0;
    for (std::size_t lag = shortest; lag <= longest && first == 0; ++lag) {
        if (r[lag] >= 0.9 * highest && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            first = lag;
        }
    }
    if (first == 0) {
        return 0;
    }
    const double period = ParabolicPeak(samples, window, first);
    const auto multiple = static_cast<std::size_t>(static_cast<double>(longest) / period);
    if (multiple <= 1) {
        return sampleRate / period;
    }
    // At 44100 Hz, a period of 100.23 with longest 630 fits 6 times, so the search centres on lag
    // 601. The cap at longest - 1 keeps the search and the parabola inside the samples.
    const auto around = static_cast<std::size_t>(std::lround(multiple * period));
    const std::size_t peak = PeakNear(samples, window, std::min(around, longest - 1), 1);
    return sampleRate * static_cast<double>(multiple) / ParabolicPeak(samples, window, peak);
}

double CentsBetween(double measured, double expected)
{
    return 1200.0 * std::log2(measured / expected);
}
