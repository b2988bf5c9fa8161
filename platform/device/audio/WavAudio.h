#pragma once
// PCM WAV files: the header of a clip read with every chunk bounds-checked,
// and 16-bit PCM written out with the standard 44-byte header.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"

struct WavInfo {
    std::uint32_t sampleRate = 0;
    std::uint16_t channels = 0;
    std::uint16_t bitsPerSample = 0;
    std::size_t dataOffset = 0;
    std::size_t dataBytes = 0;
    double duration = 0;  // seconds
};

class WavAudio {
public:
    // Null with the reason in `problem` for anything but uncompressed PCM
    // with a data chunk that lies inside the bytes.
    static std::optional<WavInfo> parse(const Bytes& bytes, std::string* problem = nullptr);
    static Bytes pcm16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate, std::uint16_t channels = 1);
};
