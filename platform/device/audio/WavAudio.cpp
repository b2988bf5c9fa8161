/*
 * Reads the header of a WAV clip held in memory and builds such a clip from samples. Parsing walks
 * the chunks in file order, carries the format forward and stops at the first data chunk,
 * returning its offset and length rather than a copy of the samples. Writing puts a fixed header
 * before the samples, byte by byte, so the result doesn't depend on the machine's byte order.
 */
#include "device/audio/WavAudio.h"

#include <cstring>

namespace {
// No bounds check here: the caller must know that four bytes exist at this offset.
std::uint32_t wavLE32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t wavLE16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
void wavPut32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void wavPut16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
bool wavTagAt(const Bytes& b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}
std::optional<WavInfo> wavFail(std::string* problem, const char* why) {
    if (problem) *problem = why;
    return std::nullopt;
}
}  // namespace

std::optional<WavInfo> WavAudio::parse(const Bytes& bytes, std::string* problem) {
    if (bytes.size() < 12 || !wavTagAt(bytes, 0, "RIFF") || !wavTagAt(bytes, 8, "WAVE")) {
        return wavFail(problem, "not a RIFF WAVE file");
    }
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = wavLE32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Subtracting from the file size can't wrap, because the loop condition puts body inside
        // the bytes. A data chunk that was cut short is refused too, unlike in WavFile::decode.
        if (size > bytes.size() - body) return wavFail(problem, "chunk runs past the end of the file");
        if (wavTagAt(bytes, at, "fmt ")) {
            // The fields read below reach up to byte 15 of the chunk.
            if (size < 16) return wavFail(problem, "format chunk too short");
            if (wavLE16(bytes, body) != 1) return wavFail(problem, "not uncompressed PCM");
            info.channels = wavLE16(bytes, body + 2);
            info.sampleRate = wavLE32(bytes, body + 4);
            info.bitsPerSample = wavLE16(bytes, body + 14);
            // These checks also keep the divisor of the duration above zero.
            if (info.channels == 0 || info.sampleRate == 0 || info.bitsPerSample == 0 || info.bitsPerSample % 8 != 0) {
                return wavFail(problem, "format has no samples");
            }
            haveFormat = true;
        } else if (wavTagAt(bytes, at, "data")) {
            if (!haveFormat) return wavFail(problem, "data before the format chunk");
            info.dataOffset = body;
            info.dataBytes = size;
            const double bytesPerSecond =
                static_cast<double>(info.sampleRate) * info.channels * (info.bitsPerSample / 8);
            // For example, 8000 Hz mono at 16 bits is 16000 bytes a second, so 32000 bytes last 2
            // seconds.
            info.duration = static_cast<double>(size) / bytesPerSecond;
            return info;
        }
        // Chunks are padded to even sizes.
        at = body + size + (size & 1);
    }
    return wavFail(problem, haveFormat ? "no data chunk" : "no format chunk");
}

Bytes WavAudio::pcm16(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate, std::uint16_t channels) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    Bytes out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // This size leaves out the first 8 bytes of the file: 100 samples make 200 data bytes, a value
    // of 236 and a file of 244 bytes.
    wavPut32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    wavPut32(out, 16);
    wavPut16(out, 1);
    wavPut16(out, channels);
    wavPut32(out, sampleRate);
    wavPut32(out, sampleRate * channels * 2);
    wavPut16(out, static_cast<std::uint16_t>(channels * 2));
    wavPut16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    wavPut32(out, dataBytes);
    for (auto s : samples) wavPut16(out, static_cast<std::uint16_t>(s));
    return out;
}
