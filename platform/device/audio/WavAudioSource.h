#pragma once
// Plays a WAV file into the microphone once, then silence. A file that
// cannot be read gives silence (valid() tells).
#include <string>

#include "device/audio/AudioSource.h"
#include "device/audio/WavFile.h"

class WavAudioSource : public AudioSource {
public:
    explicit WavAudioSource(const std::string& path);
    bool valid() const { return valid_; }
    std::vector<std::int16_t> read(std::size_t count) override;

private:
    std::vector<std::int16_t> samples_;
    std::size_t position_ = 0;
    bool valid_ = false;
};
