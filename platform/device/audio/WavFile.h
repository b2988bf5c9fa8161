#pragma once
// WAV files of 16-bit linear PCM: writing the recorder's format and reading
// what a person or a test hands in. Reading checks every length against the
// bytes, so a broken file gives an error text, never a read past its end.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PcmAudio {
    int sampleRate = 8000;
    // One channel: files with more channels are mixed down when read.
    std::vector<std::int16_t> samples;

    double duration() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
    // The samples at another rate, taking the nearest earlier sample (the
    // voice paths only ever go down to 8 kHz); as they are for an equal or
    // unknown rate.
    std::vector<std::int16_t> samplesAt(int rate) const;
};

class WavFile {
public:
    static std::vector<std::uint8_t> encode(const PcmAudio& audio);
    // Refuses anything but uncompressed 16-bit PCM with 1 to 8 channels.
    static std::optional<PcmAudio> decode(const std::vector<std::uint8_t>& bytes, std::string* problem = nullptr);

    static bool write(const std::string& path, const PcmAudio& audio);
    static std::optional<PcmAudio> read(const std::string& path, std::string* problem = nullptr);
};
