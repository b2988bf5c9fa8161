/*
 * Computes a sine wave sample by sample, with a running position kept between reads so that
 * consecutive blocks join without a jump in phase.
 */
#include "device/audio/ToneAudioSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ToneAudioSource::ToneAudioSource(double frequency, double amplitude)
    : frequency_(frequency), amplitude_(std::clamp(amplitude, 0.0, 1.0)) {}

std::vector<std::int16_t> ToneAudioSource::read(std::size_t count) {
    std::vector<std::int16_t> out(count);
    for (auto& sample : out) {
        const double t = static_cast<double>(position_++) / kSampleRate;
        // The constructor's clamp keeps this within 16 bits: amplitude 0.3 peaks at 9830.
        sample = static_cast<std::int16_t>(std::lround(32767 * amplitude_ * std::sin(2 * std::numbers::pi * frequency_ * t)));
    }
    return out;
}
