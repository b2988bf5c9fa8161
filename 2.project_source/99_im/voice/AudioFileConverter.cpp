/*
 * Converts voice files frame by frame between WAV and AMR-NB, holding one 20-ms frame in memory at
 * a time. Towards AMR, the WAV chunks are walked to the samples, then blocks of 320 bytes are
 * encoded until a read comes up short; with a live switch on, such a read is retried until the
 * writer has appended enough. Towards WAV, a header for zero frames is written first and replaced
 * once the frames are counted. Files close themselves on every return path.
 */
#include "99_im/voice/AudioFileConverter.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "99_im/voice/AudioAmrConverter.h"
#include "device/audio/AmrCodec.h"

namespace {
// 20 ms at 8 kHz: 8000 * 0.02 = 160 samples, or 320 bytes of 16-bit PCM.
constexpr std::size_t kFileConverterFrameSamples = 160;

using ConverterFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A failed fopen gives an empty pointer, for which unique_ptr does not call fclose.
ConverterFile openConverterFile(const std::string& path, const char* mode) {
    return ConverterFile(std::fopen(path.c_str(), mode), std::fclose);
}

// A given buffer must have room for kMessageBytes; longer text is cut and still terminated.
void converterMessage(char* message, const char* text) {
    if (!message) return;
    std::snprintf(message, AudioFileConverter::kMessageBytes, "%s", text);
}

bool liveSwitchOn(const AudioFileConverter::LiveSwitch& live) { return live && live->load(); }

// Reads exactly n bytes; while the live switch is on a short read steps back
// and waits for the writer to append more.
bool readWholeOrWaitLive(std::FILE* in, void* into, std::size_t n, const AudioFileConverter::LiveSwitch& live,
                         std::size_t* got = nullptr) {
    for (;;) {
        // The position is taken before the read because a short fread moves it. If 100 of 320
        // bytes are there at offset 48, the next try starts at 48 again and reads the whole block,
        // so samples stay aligned.
        const long at = std::ftell(in);
        const std::size_t read = std::fread(into, 1, n, in);
        if (got) *got = read;
        if (read == n) return true;
        if (!liveSwitchOn(live)) return false;
        // The end-of-file flag is sticky and has to be cleared before bytes appended later can be
        // read.
        std::clearerr(in);
        std::fseek(in, at, SEEK_SET);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The bytes are widened before the shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit. Bytes 10 00 00 00 (hex) give 16.
std::uint32_t wavChunkLittleEndian32(const std::uint8_t* b) {
    return b[0] | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
}

// Walks the chunks by their sizes to the start of the samples; false for
// anything but 16-bit mono PCM with a data chunk.
bool skipToWavSamples(std::FILE* in, const AudioFileConverter::LiveSwitch& live) {
    std::array<std::uint8_t, 12> riff{};
    if (!readWholeOrWaitLive(in, riff.data(), riff.size(), live) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool pcmMono16 = false;
    std::array<std::uint8_t, 8> chunk{};
    while (readWholeOrWaitLive(in, chunk.data(), chunk.size(), live)) {
        const std::uint32_t size = wavChunkLittleEndian32(chunk.data() + 4);
        // Reached without an accepted "fmt " chunk before it, the data chunk gives false. Its size
        // is not used: the caller reads on to the end of the file, which may still be growing.
        if (std::memcmp(chunk.data(), "data", 4) == 0) return pcmMono16;
        // 16 bytes are needed to reach the bit depth at offsets 14 and 15, and 64 is the buffer's
        // size. A format chunk outside this range is skipped like an unknown one and leaves
        // pcmMono16 as it was.
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16 && size <= 64) {
            std::array<std::uint8_t, 64> format{};
            if (!readWholeOrWaitLive(in, format.data(), size, live)) return false;
            const unsigned tag = format[0] | (format[1] << 8);
            const unsigned channels = format[2] | (format[3] << 8);
            const unsigned bits = format[14] | (format[15] << 8);
            pcmMono16 = tag == 1 && channels == 1 && bits == 16;
            // RIFF chunks are padded to an even length, so after a 17-byte chunk one more byte is
            // passed over.
            if ((size & 1) != 0 && std::fseek(in, 1, SEEK_CUR) != 0) return false;
            continue;
        }
        if (std::fseek(in, static_cast<long>(size) + (size & 1), SEEK_CUR) != 0) return false;
    }
    return false;
}
}  // namespace

// Both files are opened before the header is examined, so an existing file at amrPath is emptied
// even if the WAV is then rejected.
int AudioFileConverter::wavToAmr(const std::string& wavPath, const std::string& amrPath, char* message,
                                 const LiveSwitch& live) {
    auto in = openConverterFile(wavPath, "rb");
    if (!in) {
        converterMessage(message, "Unable to open wav file\n");
        return 0;
    }
    auto out = openConverterFile(amrPath, "wb");
    if (!out) {
        converterMessage(message, "Unable to open amr file\n");
        return 0;
    }
    std::fwrite("#!AMR\n", 1, 6, out.get());
    if (!skipToWavSamples(in.get(), live)) {
        converterMessage(message, "Bad wav header\n");
        return 0;
    }
    AmrCodec::FrameEncoder encoder;
    if (!encoder.valid()) return 0;
    int frames = 0;
    std::array<std::uint8_t, kFileConverterFrameSamples * 2> raw{};
    std::array<std::int16_t, kFileConverterFrameSamples> pcm{};
    std::vector<std::uint8_t> frame;
    // Only whole frames are encoded: 1000 bytes of samples give 3 frames, and the last 40 bytes
    // are dropped. In a live conversion the loop goes on until a read is short with the switch
    // off.
    while (readWholeOrWaitLive(in.get(), raw.data(), raw.size(), live)) {
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            // Low byte first, whatever the host's byte order: 0x34 0x12 becomes 0x1234.
            pcm[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8)));
        }
        frame.clear();
        // A frame for which the encoder gives no bytes is neither written nor counted.
        if (encoder.encode(pcm.data(), frame) == 0) continue;
        std::fwrite(frame.data(), 1, frame.size(), out.get());
        ++frames;
    }
    // Buffered bytes are pushed out here, while an error can still be reported; the result of the
    // later fclose is not seen.
    if (std::fflush(out.get()) != 0) {
        converterMessage(message, "Unable to write amr file\n");
        return 0;
    }
    return frames;
}

int AudioFileConverter::amrToWav(const std::string& amrPath, const std::string& wavPath, char* message) {
    auto in = openConverterFile(amrPath, "rb");
    if (!in) {
        converterMessage(message, "Unable to open amr file \n");
        return 0;
    }
    std::array<char, 6> magic{};
    if (std::fread(magic.data(), 1, magic.size(), in.get()) != magic.size() ||
        std::memcmp(magic.data(), "#!AMR\n", 6) != 0) {
        converterMessage(message, "Bad header");
        return 0;
    }
    // Opened after the magic has been checked, so a source that is not AMR-NB leaves an existing
    // WAV untouched.
    auto out = openConverterFile(wavPath, "wb+");
    if (!out) {
        converterMessage(message, "Unable to open wav file\n");
        return 0;
    }
    // Reserves the header's space; the final one must have the same length, or it would overwrite
    // samples or leave a gap.
    const Bytes emptyHeader = AudioAmrConverter::wavHeader(0);
    std::fwrite(emptyHeader.data(), 1, emptyHeader.size(), out.get());
    AmrCodec::FrameDecoder decoder;
    if (!decoder.valid()) return 0;
    std::uint32_t frames = 0;
    std::array<std::uint8_t, 32> frame{};
    std::array<std::int16_t, kFileConverterFrameSamples> pcm{};
    std::array<std::uint8_t, kFileConverterFrameSamples * 2> raw{};
    // Each frame by its own header byte; a reserved type or a cut frame ends the clip.
    while (frames < AmrCodec::kMaxDecodedFrames && std::fread(frame.data(), 1, 1, in.get()) == 1) {
        // The size counts the header byte already read, hence n - 1 more. The largest AMR-NB
        // frame, at 12.2 kbit/s, is 1 + 31 bytes and just fills the buffer.
        const std::size_t n = AmrCodec::frameBytes(frame[0]);
        if (n == 0 || std::fread(frame.data() + 1, 1, n - 1, in.get()) != n - 1) break;
        decoder.decode(frame.data(), pcm.data());
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            // Split by hand so the file is little-endian on any host: -2 is written as FE FF.
            raw[2 * i] = static_cast<std::uint8_t>(pcm[i] & 0xff);
            raw[2 * i + 1] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(pcm[i]) >> 8) & 0xff);
        }
        std::fwrite(raw.data(), 1, raw.size(), out.get());
        ++frames;
    }
    // The frame count is known only now, so the header at the start is rewritten with it.
    const Bytes header = AudioAmrConverter::wavHeader(frames);
    std::fseek(out.get(), 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), out.get());
    if (std::fflush(out.get()) != 0) {
        converterMessage(message, "Unable to write wav file\n");
        return 0;
    }
    return static_cast<int>(frames);
}
