#pragma once
// AMR-NB voice clips ("#!AMR\n" storage format) through opencore-amrnb:
// decoding to 8 kHz mono 16-bit WAV, and encoding PCM (demo content, tests).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"

class AmrCodec {
public:
    static constexpr std::uint32_t kAmrSampleRate = 8000;
    static constexpr std::size_t kAmrFrameSamples = 160;

    // Null with the reason in `problem` for a missing header, a reserved frame
    // type, a truncated frame or a file without frames.
    static std::optional<Bytes> decodeToWav(const Bytes& amr, std::string* problem = nullptr);
    static std::optional<std::vector<std::int16_t>> decodeToPcm(const Bytes& amr, std::string* problem = nullptr);
    // 12.2 kbit/s frames; the last frame is filled with silence.
    static Bytes encodeFromPcm(const std::vector<std::int16_t>& samples);
    // A sine tone, for clips made at build time and in tests.
    static std::vector<std::int16_t> tone(double frequency, double seconds, double amplitude = 8000);
};
