/*
 * Loads the whole file and converts it to the source's rate up front, so reads only copy from
 * memory.
 */
#include "device/audio/WavAudioSource.h"

WavAudioSource::WavAudioSource(const std::string& path) {
    auto audio = WavFile::read(path);
    if (!audio) return;
    valid_ = true;
    samples_ = audio->samplesAt(kSampleRate);
}

std::vector<std::int16_t> WavAudioSource::read(std::size_t count) {
    std::vector<std::int16_t> out(count, 0);
    // Whatever lies past the last sample keeps its zero.
    for (std::size_t i = 0; i < count && position_ < samples_.size(); ++i) out[i] = samples_[position_++];
    return out;
}
