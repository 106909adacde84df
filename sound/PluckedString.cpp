#include "sound/PluckedString.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

// How much of the string's brightness each pass keeps: the lowpass pole. Higher
// darkens the tone sooner.
constexpr double kLowpassPole = 0.35;
// What each pass keeps of the whole, so even the lowest string dies away
// within the chord's length.
constexpr double kLoopGain = 0.998;

// The phase delay in samples of y[n] = (1-a) x[n] + a y[n-1] at `omega`
// radians a sample.
double LowpassDelay(double pole, double omega)
{
    return std::atan2(pole * std::sin(omega), 1.0 - pole * std::cos(omega)) / omega;
}

// The phase delay in samples of the allpass y[n] = c x[n] + x[n-1] - c y[n-1]
// at `omega`.
double AllpassDelay(double c, double omega)
{
    const double numerator = std::atan2(std::sin(omega), c + std::cos(omega));
    const double denominator = std::atan2(c * std::sin(omega), 1.0 + c * std::cos(omega));
    return (numerator - denominator) / omega;
}

// The allpass coefficient whose delay at `omega` is `delay` (0 to 2 samples).
// The delay falls as the coefficient rises, so halving the interval finds it.
double AllpassCoefficient(double delay, double omega)
{
    double low = -0.999;
    double high = 0.999;
    for (int step = 0; step < 60; ++step) {
        const double middle = (low + high) / 2;
        if (AllpassDelay(middle, omega) > delay) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2;
}

// Noise in [-1, 1] from the generator's raw bits, so every standard library
// gives the same numbers (the distributions are not specified bit for bit).
std::vector<double> NoiseBurst(std::size_t length, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    std::vector<double> noise(length);
    for (double& value : noise) {
        value = static_cast<double>(generator() >> 8) / double(1 << 23) * 2.0 - 1.0;
    }
    // Without its mean the burst leaves no offset behind to thump at the end.
    double mean = 0;
    for (const double value : noise) {
        mean += value;
    }
    mean /= static_cast<double>(length);
    for (double& value : noise) {
        value -= mean;
    }
    return noise;
}

void ScaleToPeak(std::vector<float>& samples)
{
    float peak = 0;
    for (const float value : samples) {
        peak = std::max(peak, std::abs(value));
    }
    if (peak > 0) {
        for (float& value : samples) {
            value /= peak;
        }
    }
}

}  // namespace

double NoteFrequency(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<float> PluckString(double frequency, int sampleRate, std::size_t length, std::uint32_t seed)
{
    std::vector<float> out(length);
    if (length == 0 || frequency <= 0 || sampleRate <= 0) {
        return out;
    }
    // The loop's whole delay must be one period at the fundamental: the delay
    // line gives whole samples, the lowpass and the allpass the rest.
    const double omega = 2 * std::numbers::pi * frequency / sampleRate;
    const double period = sampleRate / frequency;
    const double rest = period - LowpassDelay(kLowpassPole, omega);
    // The allpass is best between 0.5 and 1.5 samples of delay.
    const auto whole = static_cast<std::size_t>(std::max(1.0, std::floor(rest - 0.5)));
    const double coefficient = AllpassCoefficient(rest - static_cast<double>(whole), omega);

    std::vector<double> line = NoiseBurst(whole, seed);
    std::size_t position = 0;
    double lowpass = 0;
    double allpassIn = 0;
    double allpassOut = 0;
    for (std::size_t n = 0; n < length; ++n) {
        const double delayed = line[position];
        lowpass = (1 - kLowpassPole) * delayed + kLowpassPole * lowpass;
        const double tuned = coefficient * lowpass + allpassIn - coefficient * allpassOut;
        allpassIn = lowpass;
        allpassOut = tuned;
        line[position] = kLoopGain * tuned;
        position = (position + 1) % whole;
        out[n] = static_cast<float>(delayed);
    }
    ScaleToPeak(out);
    return out;
}
