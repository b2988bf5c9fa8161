#include "device/audio/AmrCodec.h"

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "device/audio/WavAudio.h"

namespace {
constexpr char kAmrMagic[] = "#!AMR\n";
constexpr std::size_t kAmrMagicLength = sizeof(kAmrMagic) - 1;
// Speech bytes after the table-of-contents byte, by frame type; -1 reserved.
constexpr std::array<int, 16> kAmrFrameBytes{12, 13, 15, 17, 19, 20, 26, 31, 5, 6, 5, 5, -1, -1, -1, 0};

struct AmrDecoderState {
    void operator()(void* state) const { Decoder_Interface_exit(state); }
};
struct AmrEncoderState {
    void operator()(void* state) const { Encoder_Interface_exit(state); }
};
}  // namespace

std::optional<std::vector<std::int16_t>> AmrCodec::decodeToPcm(const Bytes& amr, std::string* problem) {
    auto fail = [problem](const char* why) -> std::optional<std::vector<std::int16_t>> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    if (amr.size() < kAmrMagicLength || std::memcmp(amr.data(), kAmrMagic, kAmrMagicLength) != 0) {
        return fail("not an AMR-NB file");
    }
    // Every frame is checked before the decoder sees any of it.
    std::size_t at = kAmrMagicLength;
    std::size_t frames = 0;
    while (at < amr.size()) {
        const int type = (amr[at] >> 3) & 0x0F;
        const int size = kAmrFrameBytes[static_cast<std::size_t>(type)];
        if (size < 0) return fail("reserved AMR frame type");
        if (static_cast<std::size_t>(size) > amr.size() - at - 1) return fail("truncated AMR frame");
        at += 1 + static_cast<std::size_t>(size);
        ++frames;
    }
    if (frames == 0) return fail("AMR file without frames");
    std::unique_ptr<void, AmrDecoderState> decoder(Decoder_Interface_init());
    if (!decoder) return fail("AMR decoder unavailable");
    std::vector<std::int16_t> pcm(frames * kAmrFrameSamples);
    at = kAmrMagicLength;
    for (std::size_t f = 0; f < frames; ++f) {
        const int type = (amr[at] >> 3) & 0x0F;
        Decoder_Interface_Decode(decoder.get(), amr.data() + at, pcm.data() + f * kAmrFrameSamples, 0);
        at += 1 + static_cast<std::size_t>(kAmrFrameBytes[static_cast<std::size_t>(type)]);
    }
    return pcm;
}

std::optional<Bytes> AmrCodec::decodeToWav(const Bytes& amr, std::string* problem) {
    auto pcm = decodeToPcm(amr, problem);
    if (!pcm) return std::nullopt;
    return WavAudio::pcm16(*pcm, kAmrSampleRate);
}

Bytes AmrCodec::encodeFromPcm(const std::vector<std::int16_t>& samples) {
    Bytes out(kAmrMagic, kAmrMagic + kAmrMagicLength);
    std::unique_ptr<void, AmrEncoderState> encoder(Encoder_Interface_init(0));
    if (!encoder) return out;
    std::array<std::int16_t, kAmrFrameSamples> frame{};
    std::array<unsigned char, 64> packed{};
    for (std::size_t start = 0; start < samples.size(); start += kAmrFrameSamples) {
        frame.fill(0);
        const std::size_t n = std::min(kAmrFrameSamples, samples.size() - start);
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(start), n, frame.begin());
        const int written = Encoder_Interface_Encode(encoder.get(), MR122, frame.data(), packed.data(), 0);
        if (written > 0) out.insert(out.end(), packed.begin(), packed.begin() + written);
    }
    return out;
}

std::vector<std::int16_t> AmrCodec::tone(double frequency, double seconds, double amplitude) {
    const auto count = static_cast<std::size_t>(std::max(0.0, seconds) * kAmrSampleRate);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * frequency * static_cast<double>(i) / kAmrSampleRate));
    }
    return samples;
}
