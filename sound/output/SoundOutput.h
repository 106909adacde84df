#pragma once

// Playing a sound: the program's one audio service, so dialogs never see a
// platform's sound interface. Each platform implements it in a file of its own
// (PulseAudio on Linux, PlaySound on Windows), or, where the build found none,
// as a service that says it was built without sound.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Why sound cannot be played, in words a tooltip can show ("No sound device",
// "Built without sound"), or empty when a device answers. Asks the platform
// each time, so a window asks once when it opens rather than on every paint.
std::string SoundUnavailableReason();

// Asks SoundUnavailableReason() on a thread of its own and calls `answered`
// there with the reason: a window need not wait while the sound library
// starts and a server answers. Nothing waits for that thread but the
// program's end (as long as a server may take to answer), so what `answered`
// holds must stay valid on its own: shared, not borrowed from a window that
// may close first.
void AskSoundUnavailableReason(std::function<void(const std::string& reason)> answered);

// Starts playing 16-bit mono `samples` at `rate` samples a second, stopping
// whatever was playing, and returns without waiting for the sound to end (the
// samples are copied). Silence before the first sound is not played, so the
// sound starts at once. False when nothing could start: no device, no samples
// or a rate the device does not take.
bool PlayPcm(std::span<const std::int16_t> samples, int rate);

// `samples` from the first one that is not silence, or all of them where none
// is: what comes before the first sound would only hold it back (a strum
// whose lowest string is muted starts with that string's share of silence).
// For each platform's PlayPcm.
inline std::span<const std::int16_t> FromFirstSound(std::span<const std::int16_t> samples)
{
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != 0) {
            return samples.subspan(i);
        }
    }
    return samples;
}

// Stops what PlayPcm is playing, if anything, and returns once it has stopped.
void StopPcm();
