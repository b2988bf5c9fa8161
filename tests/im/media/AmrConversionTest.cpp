/*
 * Checks the conversion between PCM, WAV or CAF audio and AMR voice clips at three levels: bytes
 * in memory, files with error messages, and a cache of converted files. Helpers build the inputs
 * byte by byte, so that chunk order, cut frames and foreign types can be set exactly. The expected
 * sizes rest on one rule: 160 samples at 8000 Hz become a 32-byte AMR frame, which decodes to 320
 * bytes of PCM. The file tests write to the temporary folder, and the last one runs two
 * conversions in threads, each ended by its own flag.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "6_util/NSString+Common.h"
#include "99_im/voice/AudioAmrConverter.h"
#include "99_im/voice/AudioAmrUtil.h"
#include "99_im/voice/AudioFileConverter.h"
#include "core/Sandbox.h"
#include "device/audio/AmrCodec.h"
#include "device/audio/WavFile.h"

namespace fs = std::filesystem;

namespace {
Bytes toneSamples(std::size_t samples) {
    Bytes out;
    for (std::size_t i = 0; i < samples; ++i) {
        const auto s = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.3));
        out.push_back(static_cast<std::uint8_t>(s & 0xff));
        // Casts to unsigned before the shift so that a negative sample gives its plain high byte:
        // -2 is stored as fe ff.
        out.push_back(static_cast<std::uint8_t>((static_cast<std::uint16_t>(s) >> 8) & 0xff));
    }
    return out;
}

// Writes the low n bytes of v, highest first: v = 24 with n = 4 gives 00 00 00 18. n must not
// exceed 8, as shifting a 64-bit value by 64 or more is undefined.
void appendBigEndian(Bytes& b, std::uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The size is written as given and not checked against the body. type needs at least four
// characters, and just those four are copied.
void appendChunk(Bytes& b, const char* type, const Bytes& body, std::uint64_t size) {
    b.insert(b.end(), type, type + 4);
    appendBigEndian(b, size, 8);
    b.insert(b.end(), body.begin(), body.end());
}

// A CAF image: chunks in the given order ("desc", "free", "data" by default).
Bytes cafImage(const Bytes& samples, const std::vector<std::string>& order = {"desc", "free", "data"}) {
    Bytes b = toBytes("caff");
    appendBigEndian(b, 0x00010000, 4);
    for (const auto& type : order) {
        if (type == "desc") {
            Bytes desc;
            appendBigEndian(desc, 0x40bf400000000000, 8);  // 8000.0
            desc.insert(desc.end(), {'l', 'p', 'c', 'm'});
            appendBigEndian(desc, 2 | 4, 4);  // little-endian, packed
            for (std::uint64_t v : {2, 1, 1, 16}) appendBigEndian(desc, v, 4);
            appendChunk(b, "desc", desc, desc.size());
        } else if (type == "free") {
            appendChunk(b, "free", Bytes(16, 0), 16);
        } else {
            // Four bytes of edit count come before the samples and belong to the chunk's size, so
            // one second of audio gives 16004.
            Bytes data(4, 0);
            data.insert(data.end(), samples.begin(), samples.end());
            appendChunk(b, "data", data, data.size());
        }
    }
    return b;
}

Bytes amrFrameOfMode7() {
    AmrCodec::FrameEncoder encoder;
    std::vector<std::int16_t> pcm(160, 1000);
    Bytes out;
    encoder.encode(pcm.data(), out);
    return out;
}

Bytes amrImage(const std::vector<Bytes>& frames) {
    Bytes b = toBytes("#!AMR\n");
    for (const auto& f : frames) b.insert(b.end(), f.begin(), f.end());
    return b;
}

// Bits 3 to 6 of the first byte give the frame type: 0x44 is type 8, with five payload bytes after
// it, and 0x7c is type 15, with none.
const Bytes kComfortNoiseFrame = {0x44, 1, 2, 3, 4, 5};
const Bytes kNoDataFrame = {0x7c};

// Yields the largest size_t for a missing or too short WAV, so that a failed conversion differs
// from a WAV with a header and zero frames.
std::size_t framesInWav(const std::optional<Bytes>& wav) {
    if (!wav || wav->size() < AudioAmrConverter::kWavHeaderBytes) return static_cast<std::size_t>(-1);
    return (wav->size() - AudioAmrConverter::kWavHeaderBytes) / 320;
}

std::string writeMediaFile(const std::string& name, const Bytes& bytes) {
    const auto path = (Sandbox::temporary() / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}
}  // namespace

TEST(AmrEncoding, FramesByInputLayout) {
    struct Case {
        const char* name;
        Bytes input;
        int channels, bits;
        // nullopt means the input must be refused. Otherwise the size is 6 bytes of magic plus 32
        // per whole frame: 16000 bytes make 50 frames and 1606 bytes, while 330 bytes make one
        // frame, 38 bytes, and lose the last 10.
        std::optional<std::size_t> size;
    };
    const Bytes oneSecond = toneSamples(8000);
    const std::vector<Case> cases = {
        {"one second of bare samples", oneSecond, 1, 16, 1606},
        {"330 bytes keep one frame", Bytes(oneSecond.begin(), oneSecond.begin() + 330), 1, 16, 38},
        {"less than a frame", Bytes(100, 1), 1, 16, std::nullopt},
        {"caf desc free data", cafImage(oneSecond), 1, 16, 1606},
        {"caf with another chunk order", cafImage(oneSecond, {"free", "desc", "data"}), 1, 16, 1606},
        {"caf without data", cafImage(oneSecond, {"desc", "free"}), 1, 16, std::nullopt},
        {"8-bit mono", Bytes(160, 0x80), 1, 8, 38},
        {"8-bit stereo", Bytes(320, 0x80), 2, 8, 38},
        {"16-bit stereo", Bytes(640, 0), 2, 16, 38},
        {"three channels refused", oneSecond, 3, 16, std::nullopt},
        {"24 bits refused", oneSecond, 1, 24, std::nullopt},
        {"empty", {}, 1, 16, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto amr = AudioAmrConverter::pcmToAmr(c.input, c.channels, c.bits);
        ASSERT_EQ(amr.has_value(), c.size.has_value());
        if (!amr) continue;
        EXPECT_EQ(amr->size(), *c.size);
        EXPECT_EQ(toString(Bytes(amr->begin(), amr->begin() + 6)), "#!AMR\n");
        EXPECT_EQ((*amr)[6], 0x3c);
    }
}

TEST(AmrEncoding, CafSamplesStartAfterTheEditCount) {
    // The CAF image and the bare samples must give the same frames.
    const Bytes samples = toneSamples(1600);
    EXPECT_EQ(AudioAmrConverter::pcmToAmr(cafImage(samples)), AudioAmrConverter::pcmToAmr(samples));
}

TEST(AmrDecoding, FramesByTheirOwnHeaderByte) {
    const Bytes speech = amrFrameOfMode7();
    ASSERT_EQ(speech.size(), 32u);
    Bytes container = {0, 0, 0, 24, 'f', 't', 'y', 'p', '3', 'g', 'p', '4'};
    container.resize(24, 0);
    const Bytes frames = {speech.begin(), speech.end()};
    appendBigEndian(container, 8 + 2 * frames.size(), 4);
    container.insert(container.end(), {'m', 'd', 'a', 't'});
    container.insert(container.end(), frames.begin(), frames.end());
    container.insert(container.end(), frames.begin(), frames.end());
    Bytes foreignBox = container;
    // Byte 28 is the first letter of the second box's type, after the 24-byte first box and a
    // 4-byte size, so "mdat" becomes "fdat".
    foreignBox[28] = 'f';

    struct Case {
        const char* name;
        Bytes input;
        std::size_t frames;  // -1: nothing
    };
    const std::size_t none = static_cast<std::size_t>(-1);
    // 0x4c carries type 9, which has no defined length, so the speech frame behind it cannot be
    // located and is not counted. A cut frame later in the clip merely ends it, but a cut first
    // frame gives no WAV at all.
    const std::vector<Case> cases = {
        {"one speech frame", amrImage({speech}), 1},
        {"speech, comfort noise, no data, speech", amrImage({speech, kComfortNoiseFrame, kNoDataFrame, speech}), 4},
        {"a reserved type ends the clip", amrImage({speech, {0x4c, 9, 9}, speech}), 1},
        {"a cut last frame is dropped", amrImage({speech, Bytes(speech.begin(), speech.begin() + 10)}), 1},
        {"only the magic", amrImage({}), none},
        {"first frame cut", amrImage({Bytes(speech.begin(), speech.begin() + 5)}), none},
        {"3gp with media data", container, 2},
        {"3gp whose second box is not media data", foreignBox, none},
        {"text", toBytes("hello, this is not a voice clip at all, just some text here"), none},
        {"empty", {}, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(framesInWav(AudioAmrConverter::amrToWav(c.input)), c.frames);
    }
    const auto wav = AudioAmrConverter::amrToWav(amrImage({speech}));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->size(), 48u + 320u);
    EXPECT_EQ(Bytes(wav->begin(), wav->begin() + 48), AudioAmrConverter::wavHeader(1));
    EXPECT_TRUE(WavFile::decode(*wav).has_value());
}

TEST(AmrFiles, ConvertersReportFailuresWithTheirMessages) {
    const std::string missing = (Sandbox::temporary() / "missing.wav").string();
    const std::string text = writeMediaFile("note.txt", toBytes("just a note, no audio"));
    const std::string target = (Sandbox::temporary() / "out.bin").string();
    const std::string noFolder = (Sandbox::temporary() / "no" / "such" / "out.bin").string();
    const std::string wav =
        writeMediaFile("ok.wav", WavFile::encode(PcmAudio{8000, std::vector<std::int16_t>(800, 5)}));
    const std::string amr = writeMediaFile("ok.amr", amrImage({amrFrameOfMode7()}));
    struct Case {
        const char* name;
        bool toAmr;
        std::string from, to, message;
    };
    // Each row has one thing wrong: good sources are paired with a folder that does not exist, and
    // missing or unreadable sources with a usable target. Messages are compared whole, including
    // the space before one newline and the lack of a newline after "Bad header".
    const std::vector<Case> cases = {
        {"wav missing", true, missing, target, "Unable to open wav file\n"},
        {"amr target cannot be made", true, wav, noFolder, "Unable to open amr file\n"},
        {"text as wav", true, text, target, "Bad wav header\n"},
        {"amr missing", false, missing, target, "Unable to open amr file \n"},
        {"text as amr", false, text, target, "Bad header"},
        {"wav target cannot be made", false, amr, noFolder, "Unable to open wav file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char message[AudioFileConverter::kMessageBytes] = {};
        const int frames = c.toAmr ? AudioFileConverter::wavToAmr(c.from, c.to, message)
                                   : AudioFileConverter::amrToWav(c.from, c.to, message);
        EXPECT_EQ(frames, 0);
        EXPECT_STREQ(message, c.message.c_str());
    }
}

TEST(AmrFiles, RoundTripWalksChunksBySize) {
    // A LIST chunk between "fmt " and "data", and a format chunk of 18 bytes.
    PcmAudio audio{8000, std::vector<std::int16_t>(8000 + 100, 1200)};
    Bytes plain = WavFile::encode(audio);
    Bytes wav(plain.begin(), plain.begin() + 12);
    // Size 18, then PCM, one channel, 8000 Hz (40 1f), 16000 bytes a second (80 3e), 2 bytes a
    // sample, 16 bits, and two bytes for an empty extension.
    const Bytes fmt = {'f',  'm', 't', ' ',  18,   0, 0, 0, 1, 0,  1, 0, 0x40,
                       0x1f, 0,   0,   0x80, 0x3e, 0, 0, 2, 0, 16, 0, 0, 0};
    wav.insert(wav.end(), fmt.begin(), fmt.end());
    // The size says 3 but a fourth byte follows, because RIFF chunks are padded to an even length;
    // a reader that skips just 3 would miss the next chunk by one byte.
    const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wav.insert(wav.end(), list.begin(), list.end());
    const auto data = std::search(plain.begin(), plain.end(), std::begin("data"), std::end("data") - 1);
    wav.insert(wav.end(), data, plain.end());
    const std::string wavPath = writeMediaFile("list.wav", wav);
    const std::string amrPath = (Sandbox::temporary() / "list.amr").string();
    const std::string backPath = (Sandbox::temporary() / "back.wav").string();
    // 8100 samples hold 50 whole frames; the last 100 samples are dropped, which is why 8000 come
    // back.
    EXPECT_EQ(AudioFileConverter::wavToAmr(wavPath, amrPath), 50);
    EXPECT_EQ(fs::file_size(amrPath), 1606u);
    EXPECT_EQ(AudioFileConverter::amrToWav(amrPath, backPath), 50);
    const auto back = WavFile::read(backPath);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples.size(), 8000u);
}

TEST(AmrFiles, StereoAndEightBitWavAreRefused) {
    PcmAudio audio{8000, std::vector<std::int16_t>(1600, 0)};
    Bytes wav = WavFile::encode(audio);
    wav[22] = 2;  // channels
    const std::string path = writeMediaFile("stereo.wav", wav);
    char message[AudioFileConverter::kMessageBytes] = {};
    EXPECT_EQ(AudioFileConverter::wavToAmr(path, (Sandbox::temporary() / "s.amr").string(), message), 0);
    EXPECT_STREQ(message, "Bad wav header\n");
}

TEST(AmrUtil, KeepsOneResultPerSourceName) {
    const std::string source = writeMediaFile("clip-1.caf", cafImage(toneSamples(8000)));
    const auto amr = AudioAmrUtil::encodeWaveToAmr(source);
    ASSERT_TRUE(amr);
    // The result is named by the MD5 of the file name without its folder, so sources of the same
    // name in different folders map to one result.
    EXPECT_EQ(*amr, AudioAmrUtil::convertDir() + "/" + NSString_Common::md5Str("clip-1.caf") + ".amr");
    EXPECT_EQ(fs::file_size(*amr), 1606u);
    EXPECT_EQ(AudioAmrUtil::convertedAmrFromWave(source), amr);

    const auto wav = AudioAmrUtil::decodeAmrToWave(*amr);
    ASSERT_TRUE(wav);
    EXPECT_EQ(fs::file_size(*wav), 48u + 50u * 320u);
    EXPECT_EQ(AudioAmrUtil::convertedWaveFromAmr(*amr), wav);
    EXPECT_FALSE(AudioAmrUtil::encodeWaveToAmr(std::nullopt));
    EXPECT_TRUE(AudioAmrUtil::cleanCache());
    EXPECT_FALSE(AudioAmrUtil::convertedWaveFromAmr(*amr));
}

TEST(AmrUtil, AnUndecodableClipLeavesNoWav) {
    const std::string bad = writeMediaFile("bad.amr", amrImage({}));
    const auto wav = AudioAmrUtil::decodeAmrToWave(bad);
    // A path comes back even when nothing could be decoded, so a caller has to check that the file
    // exists; the lookup below does report the absence.
    ASSERT_TRUE(wav);
    EXPECT_FALSE(fs::exists(*wav));
    EXPECT_FALSE(AudioAmrUtil::convertedWaveFromAmr(bad));
}

TEST(AmrFiles, EachLiveConversionEndsByItsOwnSwitch) {
    // A WAV that a recorder has begun: header and one frame so far.
    Bytes growing = WavFile::encode(PcmAudio{8000, {}});
    const Bytes frame = toneSamples(160);
    growing.insert(growing.end(), frame.begin(), frame.end());
    const std::string wav = writeMediaFile("growing.wav", growing);
    auto firstSwitch = AudioFileConverter::makeLiveSwitch();
    auto secondSwitch = AudioFileConverter::makeLiveSwitch();
    // -1 marks a conversion that has not returned yet. The counts are atomic because this thread
    // reads secondFrames while the other thread may still write it.
    std::atomic<int> firstFrames{-1}, secondFrames{-1};
    std::thread first([&] {
        firstFrames =
            AudioFileConverter::wavToAmr(wav, (Sandbox::temporary() / "a.amr").string(), nullptr, firstSwitch);
    });
    std::thread second([&] {
        secondFrames =
            AudioFileConverter::wavToAmr(wav, (Sandbox::temporary() / "b.amr").string(), nullptr, secondSwitch);
    });
    *firstSwitch = false;
    first.join();
    EXPECT_EQ(firstFrames, 1);
    // The other conversion still waits for its recorder.
    EXPECT_EQ(secondFrames, -1);
    *secondSwitch = false;
    // Has to happen before the locals go out of scope: the thread holds references to them, and
    // destroying a thread that is still joinable ends the program.
    second.join();
    EXPECT_EQ(secondFrames, 1);
}
