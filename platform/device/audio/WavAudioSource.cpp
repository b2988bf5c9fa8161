#include "device/audio/WavAudioSource.h"

WavAudioSource::WavAudioSource(const std::string& path) {
    auto audio = WavFile::read(path);
    if (!audio) return;
    valid_ = true;
    if (audio->sampleRate == kSampleRate) {
        samples_ = std::move(audio->samples);
        return;
    }
    const double step = static_cast<double>(audio->sampleRate) / kSampleRate;
    for (double at = 0; static_cast<std::size_t>(at) < audio->samples.size(); at += step) {
        samples_.push_back(audio->samples[static_cast<std::size_t>(at)]);
    }
}

std::vector<std::int16_t> WavAudioSource::read(std::size_t count) {
    std::vector<std::int16_t> out(count, 0);
    for (std::size_t i = 0; i < count && position_ < samples_.size(); ++i) out[i] = samples_[position_++];
    return out;
}
