#pragma once
// A steady sine tone: the microphone's default when nothing else is chosen.
#include "device/audio/AudioSource.h"

class ToneAudioSource : public AudioSource {
public:
    // amplitude is a share of full scale, 0 to 1.
    explicit ToneAudioSource(double frequency = 440, double amplitude = 0.3);
    std::vector<std::int16_t> read(std::size_t count) override;

private:
    double frequency_;
    double amplitude_;
    std::uint64_t position_ = 0;
};
