#include "sound/StrumChord.h"

#include "sound/PluckedString.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Each string's share of full scale: six at their peaks together stay below it.
constexpr double kStringPeak = 32767.0 * 0.95 / TabString::kStrings;
// The last stretch fades to silence, so the sound ends without a click.
constexpr std::size_t kFadeLength = kStrumSampleRate * 300 / 1000;
// Each string's noise has a seed of its own, so muting one string changes no other.
constexpr std::uint32_t kSeedBase = 0x46524554;  // "FRET"

double FadeGain(std::size_t n)
{
    const std::size_t fadeStart = kStrumLength - kFadeLength;
    if (n < fadeStart) {
        return 1.0;
    }
    const double progress = static_cast<double>(n - fadeStart) / kFadeLength;
    return 0.5 * (1.0 + std::cos(std::numbers::pi * progress));
}

}  // namespace

double StringFrequency(const TabString& tab, int string)
{
    if (!tab.Sounds(string)) {
        return 0;
    }
    return NoteFrequency(TabString::OpenNote(string) + tab.Fret(string));
}

std::vector<std::int16_t> StrumChord(const TabString& tab)
{
    std::vector<int> strings;
    for (int string = 0; string < TabString::kStrings; ++string) {
        strings.push_back(tab.Sounds(string) ? TabString::OpenNote(string) + tab.Fret(string)
                                             : TabString::kMuted);
    }
    return StrumNotes(strings);
}

std::vector<std::int16_t> StrumNotes(const std::vector<int>& strings)
{
    const std::size_t count = std::min(strings.size(), kStrumMostStrings);
    const double peak = kStringPeak * TabString::kStrings / std::max<double>(TabString::kStrings, count);
    std::vector<double> mix(kStrumLength, 0.0);
    for (std::size_t string = 0; string < count; ++string) {
        if (strings[string] == TabString::kMuted) {
            continue;
        }
        const std::size_t onset = kStrumStringGap * string;
        const std::vector<float> pluck =
            PluckString(NoteFrequency(strings[string]), kStrumSampleRate, kStrumLength - onset,
                        kSeedBase + static_cast<std::uint32_t>(string));
        for (std::size_t n = 0; n < pluck.size(); ++n) {
            mix[onset + n] += peak * pluck[n];
        }
    }
    std::vector<std::int16_t> samples(kStrumLength);
    for (std::size_t n = 0; n < kStrumLength; ++n) {
        samples[n] = static_cast<std::int16_t>(std::lround(mix[n] * FadeGain(n)));
    }
    return samples;
}
