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

    // Bytes of a storage-format frame with this header byte, header included:
    // speech modes 0-7, comfort noise (8) and no data (15); 0 for the
    // reserved types 9-14, which no frame may carry.
    static std::size_t frameBytes(std::uint8_t header);

    // One 12.2 kbit/s encoder (DTX off) for one conversion, a frame at a time.
    class FrameEncoder {
    public:
        FrameEncoder();
        ~FrameEncoder();
        FrameEncoder(const FrameEncoder&) = delete;
        FrameEncoder& operator=(const FrameEncoder&) = delete;
        bool valid() const { return state_ != nullptr; }
        // 160 samples in; the frame (header byte first) appended to `out`.
        std::size_t encode(const std::int16_t* samples, std::vector<std::uint8_t>& out);

    private:
        void* state_;
    };
    // One decoder for one conversion; the frame must hold frameBytes() bytes.
    class FrameDecoder {
    public:
        FrameDecoder();
        ~FrameDecoder();
        FrameDecoder(const FrameDecoder&) = delete;
        FrameDecoder& operator=(const FrameDecoder&) = delete;
        bool valid() const { return state_ != nullptr; }
        void decode(const std::uint8_t* frame, std::int16_t* samples);

    private:
        void* state_;
    };

    static std::vector<std::uint8_t> encode(const PcmAudio& audio);
    static std::optional<PcmAudio> decode(const std::vector<std::uint8_t>& bytes, std::string* problem = nullptr);
    // Reads a WAV file and writes its AMR form; on failure the target is removed.
    static bool convertWavFile(const std::string& wavPath, const std::string& amrPath, std::string* problem = nullptr);
    // Reads an AMR file and writes its WAV form whole or not at all, so a half file never plays.
    static bool convertAmrFile(const std::string& amrPath, const std::string& wavPath, std::string* problem = nullptr);
};
