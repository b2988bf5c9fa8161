/*
 * Converts recorded PCM to AMR storage format and AMR back to a WAV image, entirely in memory. For
 * encoding, the sample range is first located in a CAF, WAV or headerless input, then cut into
 * 160-sample mono frames for the encoder. For decoding, a 3GP/MP4 input is first reduced to a
 * plain AMR image, then decoded frame by frame behind a generated header. Input that cannot be
 * used gives nullopt.
 */
#include "99_im/voice/AudioAmrConverter.h"

#include <array>
#include <cstring>
#include <string_view>

#include "device/audio/AmrCodec.h"

namespace {
constexpr std::string_view kAmrConverterMagic = "#!AMR\n";
// One AMR frame is 20 ms, which is 160 samples at 8000 Hz.
constexpr std::size_t kAmrConverterFrameSamples = 160;

// Does no bounds check: the caller must make sure that four bytes exist at the offset. Bytes 00 00
// 01 02 give 258.
std::uint32_t pcmReadBigEndian32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}
std::uint64_t pcmReadBigEndian64(const Bytes& b, std::size_t at) {
    return (std::uint64_t{pcmReadBigEndian32(b, at)} << 32) | pcmReadBigEndian32(b, at + 4);
}
std::uint32_t pcmReadLittleEndian32(const Bytes& b, std::size_t at) {
    return b[at] | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}
// The length is tested first, so a tag running past the end is simply no match.
bool pcmHasTagAt(const Bytes& b, std::size_t at, std::string_view tag) {
    return at + tag.size() <= b.size() && std::memcmp(b.data() + at, tag.data(), tag.size()) == 0;
}
// Writes the lowest byte first: 8000 (0x1F40) in four bytes becomes 40 1F 00 00.
void wavAppendLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Where the samples lie in a recorder file image; the whole input when it
// carries no known header; none for a known header without sample data.
struct RecordedPcmSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool bigEndian = false;
};

std::optional<RecordedPcmSpan> findCafSamples(const Bytes& b) {
    // "caff", version and flags, then chunks: type, 64-bit big-endian size.
    std::size_t at = 8;
    // Stands if no usable "desc" chunk comes before the data.
    bool bigEndian = true;
    while (at + 12 <= b.size()) {
        const std::uint64_t size = pcmReadBigEndian64(b, at + 4);
        const std::size_t body = at + 12;
        if (pcmHasTagAt(b, at, "desc") && size >= 32 && body + 32 <= b.size()) {
            // Format flags bit 1: little-endian samples.
            bigEndian = (pcmReadBigEndian32(b, body + 12) & 2) == 0;
        }
        if (pcmHasTagAt(b, at, "data")) {
            // The data chunk starts with a 32-bit edit count; a size of -1
            // (still recording) runs to the end of the file.
            if (body + 4 > b.size()) return std::nullopt;
            // The size includes the edit count. With the body at 100 and a size of 1004, the
            // samples run from 104 to 1104. A size beyond the file is cut to its end.
            const std::size_t end =
                size == ~std::uint64_t{0} || size > b.size() - body ? b.size() : body + static_cast<std::size_t>(size);
            if (end < body + 4) return std::nullopt;
            return RecordedPcmSpan{body + 4, end, bigEndian};
        }
        // The loop condition keeps body within the file, so this subtraction cannot wrap. Testing
        // the size before adding it also keeps a huge value from overflowing the offset.
        if (size > b.size() - body) return std::nullopt;
        at = body + static_cast<std::size_t>(size);
    }
    return std::nullopt;
}

std::optional<RecordedPcmSpan> findWavSamples(const Bytes& b) {
    // Chunks begin after "RIFF", the size and "WAVE". The format chunk is skipped like others, so
    // channels and sample width come from the caller.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = pcmReadLittleEndian32(b, at + 4);
        const std::size_t body = at + 8;
        if (pcmHasTagAt(b, at, "data"))
            return RecordedPcmSpan{body, std::min<std::size_t>(b.size(), body + size), false};
        if (size > b.size() - body) return std::nullopt;
        // RIFF chunks are padded to even length: a body of 5 bytes moves on by 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<RecordedPcmSpan> findRecordedSamples(const Bytes& b) {
    if (pcmHasTagAt(b, 0, "caff")) return findCafSamples(b);
    if (pcmHasTagAt(b, 0, "RIFF") && pcmHasTagAt(b, 8, "WAVE")) return findWavSamples(b);
    return RecordedPcmSpan{0, b.size(), false};
}

// Joins two bytes and reads them as signed: little-endian 00 80 is 0x8000, or -32768.
std::int16_t pcmSampleAt(const Bytes& b, std::size_t at, bool bigEndian) {
    const auto lo = bigEndian ? b[at + 1] : b[at];
    const auto hi = bigEndian ? b[at] : b[at + 1];
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// A 3GP/MP4 image: the box after "ftyp" must be the media data ("mdat")
// that holds the frames; they become a storage-format image.
std::optional<Bytes> amrFromContainer(const Bytes& b) {
    if (b.size() <= 49 || !pcmHasTagAt(b, 4, "ftyp")) return std::nullopt;
    const std::uint32_t first = pcmReadBigEndian32(b, 0);
    // The first box's size rounded down to a multiple of 4, but at least 16: 26 gives 24, and 10
    // gives 16.
    const std::size_t at = std::max<std::size_t>(16, first & ~3u);
    if (at + 8 > b.size() || !pcmHasTagAt(b, at + 4, "mdat")) return std::nullopt;
    const std::uint32_t size = pcmReadBigEndian32(b, at);
    // The size counts the box's own 8-byte header, which the copy below leaves out. MP4's special
    // sizes 0 and 1 are refused here too.
    if (size < 8 || size > b.size() - at) return std::nullopt;
    Bytes image(kAmrConverterMagic.begin(), kAmrConverterMagic.end());
    image.insert(image.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 8),
                 b.begin() + static_cast<std::ptrdiff_t>(at + size));
    return image;
}
}  // namespace

// The samples must already be at 8000 Hz, as nothing here resamples. At least one full frame is
// required.
std::optional<Bytes> AudioAmrConverter::pcmToAmr(const Bytes& source, int channels, int bitsPerSample) {
    if ((channels != 1 && channels != 2) || (bitsPerSample != 8 && bitsPerSample != 16)) return std::nullopt;
    const auto span = findRecordedSamples(source);
    if (!span || span->begin >= span->end) return std::nullopt;
    const std::size_t bytesPerSample = static_cast<std::size_t>(bitsPerSample / 8);
    // 16-bit mono needs 320 bytes a frame, stereo 640.
    const std::size_t frameBytes = kAmrConverterFrameSamples * bytesPerSample * static_cast<std::size_t>(channels);
    if (span->end - span->begin < frameBytes) return std::nullopt;
    AmrCodec::FrameEncoder encoder;
    if (!encoder.valid()) return std::nullopt;
    Bytes out(kAmrConverterMagic.begin(), kAmrConverterMagic.end());
    std::array<std::int16_t, kAmrConverterFrameSamples> frame{};
    // A partial frame at the end is dropped: 1000 bytes of 16-bit mono give 3 frames and leave 40
    // bytes.
    for (std::size_t at = span->begin; span->end - at >= frameBytes; at += frameBytes) {
        for (std::size_t i = 0; i < kAmrConverterFrameSamples; ++i) {
            const std::size_t s = at + i * bytesPerSample * static_cast<std::size_t>(channels);
            if (bitsPerSample == 8) {
                frame[i] = static_cast<std::int16_t>(source[s] * 128);
            } else if (channels == 1) {
                frame[i] = pcmSampleAt(source, s, span->bigEndian);
            } else {
                const int left = pcmSampleAt(source, s, span->bigEndian);
                const int right = pcmSampleAt(source, s + 2, span->bigEndian);
                // The sum is formed in int, so 30000 + 30000 does not overflow before halving.
                frame[i] = static_cast<std::int16_t>((left + right) / 2);
            }
        }
        encoder.encode(frame.data(), out);
    }
    return out;
}

std::optional<Bytes> AudioAmrConverter::amrToWav(const Bytes& source) {
    if (source.empty()) return std::nullopt;
    std::optional<Bytes> contained;
    if (!pcmHasTagAt(source, 0, kAmrConverterMagic)) {
        contained = amrFromContainer(source);
        if (!contained) return std::nullopt;
    }
    const Bytes& image = contained ? *contained : source;
    std::size_t at = kAmrConverterMagic.size();
    // Gives the frame's length, or 0 at the end, for an unusable header byte or for a frame cut
    // short. That 0 ends the decoding loop, which keeps the frames before it.
    const auto wholeFrameAt = [&image](std::size_t offset) {
        if (offset >= image.size()) return std::size_t{0};
        const std::size_t n = AmrCodec::frameBytes(image[offset]);
        return n != 0 && n <= image.size() - offset ? n : 0;
    };
    if (wholeFrameAt(at) == 0) return std::nullopt;
    AmrCodec::FrameDecoder decoder;
    if (!decoder.valid()) return std::nullopt;
    Bytes samples;
    std::array<std::int16_t, kAmrConverterFrameSamples> pcm{};
    std::uint32_t frames = 0;
    for (std::size_t n = wholeFrameAt(at); n != 0 && frames < AmrCodec::kMaxDecodedFrames; n = wholeFrameAt(at)) {
        decoder.decode(image.data() + at, pcm.data());
        for (const auto sample : pcm) wavAppendLittleEndian(samples, static_cast<std::uint16_t>(sample), 2);
        ++frames;
        at += n;
    }
    // Built after the loop because its sizes depend on the number of frames decoded.
    Bytes wav = wavHeader(frames);
    wav.insert(wav.end(), samples.begin(), samples.end());
    return wav;
}

Bytes AudioAmrConverter::wavHeader(std::uint32_t frames) {
    // Two bytes per sample: 50 frames give 16000 bytes, one second.
    const std::uint32_t dataBytes = frames * kAmrConverterFrameSamples * 2;
    Bytes h;
    h.reserve(kWavHeaderBytes);
    const auto tag = [&h](std::string_view t) { h.insert(h.end(), t.begin(), t.end()); };
    tag("RIFF");
    // The RIFF size leaves out its first 8 bytes: 4 for "WAVE", 28 for the format chunk and 8 for
    // the data chunk's header make 40.
    wavAppendLittleEndian(h, 40 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    // The usual 16 bytes of PCM fields plus the four zero bytes written last.
    wavAppendLittleEndian(h, 20, 4);
    wavAppendLittleEndian(h, 1, 2);
    wavAppendLittleEndian(h, 1, 2);
    wavAppendLittleEndian(h, 8000, 4);
    // Bytes per second: 8000 samples of 2 bytes.
    wavAppendLittleEndian(h, 16000, 4);
    wavAppendLittleEndian(h, 2, 2);
    wavAppendLittleEndian(h, 16, 2);
    wavAppendLittleEndian(h, 0, 4);
    tag("data");
    wavAppendLittleEndian(h, dataBytes, 4);
    return h;
}
