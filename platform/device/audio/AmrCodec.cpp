/*
 * Converts between 16-bit PCM and AMR-NB storage bytes, a whole clip at once or a frame at a time.
 * Each whole-clip call creates its own codec state and releases it on return, while the frame
 * classes keep theirs for as long as they live. Decoding walks the bytes by a table of payload
 * sizes, which gives both the length to check and the place of the next frame. The file converters
 * wrap the whole-clip calls and remove the target when a step fails.
 */
#include "device/audio/AmrCodec.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include "device/audio/WavFile.h"
#include "storage/NSFileManager.h"

namespace {
constexpr char kAmrMagic[] = "#!AMR\n";
// Leaves out the terminating zero that the array also holds.
constexpr std::size_t kAmrMagicLength = 6;
// Payload bytes after the one-byte header, by frame type (storage format).
constexpr std::array<int, 16> kAmrPayloadBytes = {12, 13, 15, 17, 19, 20, 26, 31, 5, -1, -1, -1, -1, -1, -1, 0};
}  // namespace

// The type sits in bits 3 to 6. Header 0x3c gives (0x3c >> 3) & 0x0f = 7, so 31 payload bytes and
// a result of 32.
std::size_t AmrCodec::frameBytes(std::uint8_t header) {
    const int payload = kAmrPayloadBytes[static_cast<std::size_t>((header >> 3) & 0x0f)];
    return payload < 0 ? 0 : static_cast<std::size_t>(payload) + 1;
}

AmrCodec::FrameEncoder::FrameEncoder() : state_(Encoder_Interface_init(0)) {}

AmrCodec::FrameEncoder::~FrameEncoder() {
    if (state_) Encoder_Interface_exit(state_);
}

// Returns the number of bytes appended; 0 means no encoder or no frame, and `out` is then
// unchanged.
std::size_t AmrCodec::FrameEncoder::encode(const std::int16_t* samples, std::vector<std::uint8_t>& out) {
    if (!state_) return 0;
    std::array<unsigned char, 64> packed{};
    const int bytes = Encoder_Interface_Encode(state_, MR122, samples, packed.data(), 0);
    if (bytes <= 0) return 0;
    out.insert(out.end(), packed.begin(), packed.begin() + bytes);
    return static_cast<std::size_t>(bytes);
}

AmrCodec::FrameDecoder::FrameDecoder() : state_(Decoder_Interface_init()) {}

AmrCodec::FrameDecoder::~FrameDecoder() {
    if (state_) Decoder_Interface_exit(state_);
}

void AmrCodec::FrameDecoder::decode(const std::uint8_t* frame, std::int16_t* samples) {
    // The codec may read up to the largest frame: give it a full buffer.
    std::array<unsigned char, 32> padded{};
    const std::size_t n = std::min<std::size_t>(padded.size(), frameBytes(frame[0]));
    // A reserved type has length 0, so only its header byte is copied and the rest of the buffer
    // stays zero.
    std::memcpy(padded.data(), frame, n == 0 ? 1 : n);
    Decoder_Interface_Decode(state_, padded.data(), samples, 0);
}

std::vector<std::uint8_t> AmrCodec::encode(const PcmAudio& audio) {
    const auto samples = audio.samplesAt(AmrCodec::kSampleRate);
    std::vector<std::uint8_t> out;
    // 32 bytes is one 12.2 kbit/s frame with its header, and the extra frame covers a partial
    // tail: 400 samples reserve 6 + (2 + 1) * 32 = 102 bytes.
    out.reserve(kAmrMagicLength + (samples.size() / kFrameSamples + 1) * 32);
    out.insert(out.end(), kAmrMagic, kAmrMagic + kAmrMagicLength);
    std::unique_ptr<void, void (*)(void*)> encoder(Encoder_Interface_init(0), Encoder_Interface_exit);
    // Even a clip without samples yields the six magic bytes, so an empty result means that no
    // encoder could be made; convertWavFile relies on this.
    if (!encoder) return {};
    std::array<short, kFrameSamples> frame{};
    std::array<unsigned char, 64> packed{};
    for (std::size_t at = 0; at < samples.size(); at += kFrameSamples) {
        // Clearing first pads a short last frame with silence: of 400 samples, the third frame
        // takes 80 and keeps 80 zeros.
        frame.fill(0);
        const std::size_t n = std::min<std::size_t>(kFrameSamples, samples.size() - at);
        std::memcpy(frame.data(), samples.data() + at, n * sizeof(short));
        const int bytes = Encoder_Interface_Encode(encoder.get(), MR122, frame.data(), packed.data(), 0);
        if (bytes > 0) out.insert(out.end(), packed.begin(), packed.begin() + bytes);
    }
    return out;
}

std::optional<PcmAudio> AmrCodec::decode(const std::vector<std::uint8_t>& bytes, std::string* problem) {
    auto fail = [problem](const char* text) -> std::optional<PcmAudio> {
        if (problem) *problem = text;
        return std::nullopt;
    };
    // The size test comes first, so the comparison cannot read past a shorter input.
    if (bytes.size() < kAmrMagicLength || std::memcmp(bytes.data(), kAmrMagic, kAmrMagicLength) != 0) {
        return fail("not an AMR-NB file");
    }
    std::unique_ptr<void, void (*)(void*)> decoder(Decoder_Interface_init(), Decoder_Interface_exit);
    if (!decoder) return fail("decoder unavailable");
    PcmAudio audio;
    audio.sampleRate = kSampleRate;
    std::array<unsigned char, 32> frame{};
    std::array<short, kFrameSamples> pcm{};
    std::size_t at = kAmrMagicLength;
    std::size_t frames = 0;
    while (at < bytes.size()) {
        // Counted before the frame is decoded: 45,000 frames pass and the next one fails. A
        // one-byte frame still unpacks to 160 samples, so input size alone would not bound the
        // output.
        if (++frames > kMaxDecodedFrames) return fail("clip too long");
        const int type = (bytes[at] >> 3) & 0x0f;
        const int payload = kAmrPayloadBytes[static_cast<std::size_t>(type)];
        if (payload < 0) return fail("unknown frame type");
        // `at` is below the size here, so the subtraction cannot wrap. A type 7 frame needs 32
        // bytes left, header included.
        if (bytes.size() - at < static_cast<std::size_t>(payload) + 1) return fail("frame cut short");
        // Wipes what a longer frame before this one left behind the new payload.
        frame.fill(0);
        std::memcpy(frame.data(), bytes.data() + at, static_cast<std::size_t>(payload) + 1);
        Decoder_Interface_Decode(decoder.get(), frame.data(), pcm.data(), 0);
        audio.samples.insert(audio.samples.end(), pcm.begin(), pcm.end());
        // Moves on by at least one byte, even for a frame without payload, so the loop ends.
        at += static_cast<std::size_t>(payload) + 1;
    }
    return audio;
}

bool AmrCodec::convertWavFile(const std::string& wavPath, const std::string& amrPath, std::string* problem) {
    std::error_code ignored;
    const auto audio = WavFile::read(wavPath, problem);
    if (!audio) {
        // An earlier result must not pass for this conversion's output. The error code keeps a
        // failed removal from throwing.
        std::filesystem::remove(amrPath, ignored);
        return false;
    }
    const auto bytes = encode(*audio);
    std::ofstream out(amrPath, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out || bytes.empty()) {
        out.close();
        std::filesystem::remove(amrPath, ignored);
        if (problem) *problem = "AMR file cannot be written";
        return false;
    }
    return true;
}

bool AmrCodec::convertAmrFile(const std::string& amrPath, const std::string& wavPath, std::string* problem) {
    auto& files = NSFileManager::defaultManager();
    auto amr = files.contentsAtPath(amrPath);
    // decode() sets its own problem text; an unreadable source is reported further down, since
    // decode() never runs for it.
    auto audio = amr ? decode(*amr, problem) : std::nullopt;
    if (audio && files.writeAtomically(wavPath, WavFile::encode(*audio))) return true;
    if (!amr && problem) *problem = "cannot read " + amrPath;
    files.removeItem(wavPath);
    return false;
}
