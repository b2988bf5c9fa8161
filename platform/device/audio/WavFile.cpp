/*
 * Converts between WAV bytes and mono 16-bit samples, in memory or through a file. Decoding walks
 * the chunks until the first data chunk, which must come after a format chunk, and averages its
 * channels into one. The file functions are thin layers over encode and decode, so the format
 * rules live in those two alone. Failures while reading return nullopt and, if the caller passed a
 * string, a reason.
 */
#include "device/audio/WavFile.h"

#include <fstream>
#include <iterator>

namespace {
void putWavU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void putWavU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
std::uint32_t wavU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t wavU16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::optional<PcmAudio> wavFailure(std::string* problem, const char* text) {
    if (problem) *problem = text;
    return std::nullopt;
}
}  // namespace

std::vector<std::int16_t> PcmAudio::samplesAt(int rate) const {
    // An unknown rate on either side would make the step below meaningless or divide by zero.
    if (rate <= 0 || sampleRate <= 0 || rate == sampleRate) return samples;
    std::vector<std::int16_t> out;
    // From 44100 to 8000 Hz the step is 5.5125, so samples 0, 5, 11 and 16 are taken. No filtering
    // or interpolation is done. A step below 1 repeats samples instead.
    const double step = static_cast<double>(sampleRate) / rate;
    for (double at = 0; static_cast<std::size_t>(at) < samples.size(); at += step) {
        out.push_back(samples[static_cast<std::size_t>(at)]);
    }
    return out;
}

std::vector<std::uint8_t> WavFile::encode(const PcmAudio& audio) {
    const auto dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    putWavU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putWavU32(out, 16);
    putWavU16(out, 1);  // PCM
    putWavU16(out, 1);  // mono
    putWavU32(out, static_cast<std::uint32_t>(audio.sampleRate));
    // Bytes per second: one channel of two bytes a sample, so 8000 Hz gives 16000.
    putWavU32(out, static_cast<std::uint32_t>(audio.sampleRate * 2));
    putWavU16(out, 2);
    putWavU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putWavU32(out, dataBytes);
    for (std::int16_t s : audio.samples) putWavU16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::optional<PcmAudio> WavFile::decode(const std::vector<std::uint8_t>& b, std::string* problem) {
    // The length test must come first, since the string copies after it read up to byte 12.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        return wavFailure(problem, "not a RIFF WAVE file");
    }
    std::size_t at = 12;
    int channels = 0;
    int rate = 0;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = wavU32(b, at + 4);
        const std::size_t body = at + 8;
        if (size > b.size() - body) {
            // A data chunk cut short keeps what arrived; any other chunk must be whole.
            if (id != "data") return wavFailure(problem, "chunk longer than the file");
        }
        // Differs from size just for a data chunk cut short. Everything below must use this value,
        // not size, to stay inside the bytes.
        const std::size_t available = std::min<std::size_t>(size, b.size() - body);
        if (id == "fmt ") {
            if (size < 16) return wavFailure(problem, "format chunk too short");
            if (wavU16(b, body) != 1) return wavFailure(problem, "not linear PCM");
            channels = wavU16(b, body + 2);
            // A rate too large for int turns negative here and is then refused by the range check.
            rate = static_cast<int>(wavU32(b, body + 4));
            if (wavU16(b, body + 14) != 16) return wavFailure(problem, "not 16-bit samples");
            // The lower limit also keeps the frame size, a divisor below, from being zero.
            if (channels < 1 || channels > 8) return wavFailure(problem, "unsupported channel count");
            if (rate < 1000 || rate > 192000) return wavFailure(problem, "unsupported sample rate");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return wavFailure(problem, "data before format");
            PcmAudio audio;
            audio.sampleRate = rate;
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
            // An incomplete last frame is dropped: 10 bytes of stereo hold 2 frames of 4 bytes,
            // and the last 2 bytes are ignored.
            const std::size_t frames = available / frameBytes;
            audio.samples.reserve(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                // Eight channels at full scale add up to 262144 at most, which int holds easily.
                // The average of 16-bit values fits 16 bits again.
                int sum = 0;
                for (int c = 0; c < channels; ++c) {
                    sum += static_cast<std::int16_t>(wavU16(b, body + f * frameBytes + 2 * static_cast<std::size_t>(c)));
                }
                audio.samples.push_back(static_cast<std::int16_t>(sum / channels));
            }
            return audio;
        }
        // Chunks start at even offsets, so an odd length is followed by a pad byte. If that byte
        // is absent at the end of the file, the position lands one past the end and the loop
        // stops.
        at = body + available + (available & 1);
    }
    return wavFailure(problem, haveFormat ? "no data chunk" : "no format chunk");
}

bool WavFile::write(const std::string& path, const PcmAudio& audio) {
    const auto bytes = encode(audio);
    // An existing file at this path is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::optional<PcmAudio> WavFile::read(const std::string& path, std::string* problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return wavFailure(problem, "file cannot be opened");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, problem);
}
