#pragma once
// AMR-NB voice files ("#!AMR\n" and 20-ms frames) through opencore-amrnb.
// Encoding takes 8000 Hz audio (other rates are resampled first); decoding
// checks every frame header and length before the codec sees it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/audio/WavFile.h"

class AmrCodec {
public:
    static constexpr int kSampleRate = 8000;
    static constexpr int kFrameSamples = 160;
    // Decoding stops with an error past 15 minutes (20-ms frames): a tiny
    // file of empty frames must not unpack into hundreds of megabytes.
    static constexpr std::size_t kMaxDecodedFrames = 15 * 60 * 50;

    static std::vector<std::uint8_t> encode(const PcmAudio& audio);
    static std::optional<PcmAudio> decode(const std::vector<std::uint8_t>& bytes, std::string* problem = nullptr);
    // Reads a WAV file and writes its AMR form; on failure the target is removed.
    static bool convertWavFile(const std::string& wavPath, const std::string& amrPath, std::string* problem = nullptr);
    // Reads an AMR file and writes its WAV form whole or not at all, so a half file never plays.
    static bool convertAmrFile(const std::string& amrPath, const std::string& wavPath, std::string* problem = nullptr);
};
