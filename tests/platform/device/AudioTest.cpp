// Voice clips: AMR-NB decoded to WAV and back, broken clips refused with a
// reason, and the audio player stand-in reading the WAV it is given and
// keeping its position and end on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "core/RunLoop.h"
#include "device/audio/AVAudioPlayer.h"
#include "device/audio/AmrCodec.h"
#include "device/audio/WavAudio.h"
#include "storage/NSError.h"

namespace {

// Encodes a 440 Hz tone, so the tests need no clip file on disk.
Bytes toneClip(double seconds) { return AmrCodec::encodeFromPcm(AmrCodec::tone(440, seconds)); }

TEST(AmrCodecTest, ARealClipDecodesToEightKilohertzMonoWithItsLength) {
    const Bytes amr = toneClip(1.0);
    // The file signature takes 6 bytes, and one second is 50 frames of 32 bytes, so at least 1606
    // bytes are expected. The -1 turns "greater than" into "at least".
    ASSERT_GT(amr.size(), 6u + 50 * 32 - 1);
    std::string problem;
    auto wav = AmrCodec::decodeToWav(amr, &problem);
    ASSERT_TRUE(wav) << problem;
    auto info = WavAudio::parse(*wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, 8000u);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_DOUBLE_EQ(info->duration, 1.0);  // 50 frames of 20 ms
    // The tone survives the codec: the decoded signal carries energy.
    auto pcm = AmrCodec::decodeToPcm(amr);
    ASSERT_TRUE(pcm);
    double energy = 0;
    // Starts at sample 4000, half a second in, and averages the absolute values of what follows.
    // Silence would give about 0, and summing signed samples would cancel out.
    for (std::size_t i = 4000; i < pcm->size(); ++i) energy += std::abs((*pcm)[i]);
    EXPECT_GT(energy / static_cast<double>(pcm->size() - 4000), 1000);
}

TEST(AmrCodecTest, BrokenClipsAreRefusedWithAReason) {
    const Bytes good = toneClip(0.2);
    // The clip ends in a 32-byte frame; without its last 5 bytes that frame is incomplete.
    Bytes truncated(good.begin(), good.end() - 5);
    Bytes reserved = toBytes("#!AMR\n");
    // The frame type sits in the header byte above its lowest three bits, hence the shift. Type 13
    // is reserved in AMR-NB.
    reserved.push_back(13 << 3);
    const std::pair<Bytes, std::string> cases[] = {
        {Bytes{}, "not an AMR-NB file"},
        {toBytes("RIFF....WAVE"), "not an AMR-NB file"},
        {toBytes("#!AMR\n"), "AMR file without frames"},
        {truncated, "truncated AMR frame"},
        {reserved, "reserved AMR frame type"},
    };
    for (const auto& [bytes, why] : cases) {
        std::string problem;
        EXPECT_FALSE(AmrCodec::decodeToWav(bytes, &problem));
        EXPECT_EQ(problem, why);
    }
}

TEST(WavAudioTest, HeadersAreCheckedChunkByChunk) {
    // 800 samples at 8000 a second last 0.1 s.
    const Bytes good = WavAudio::pcm16(std::vector<std::int16_t>(800, 1), 8000);
    ASSERT_TRUE(WavAudio::parse(good));
    EXPECT_DOUBLE_EQ(WavAudio::parse(good)->duration, 0.1);
    Bytes longData = good;
    // Byte 40 is the lowest byte of the data size. The true size of 1600 is 0x0640, so this makes
    // it 0x06FF, or 1791, which is 191 bytes more than the file holds.
    longData[40] = 0xff;  // data size beyond the file
    Bytes compressed = good;
    // Byte 20 is the low byte of the format tag, where 1 stands for plain PCM.
    compressed[20] = 2;
    // The cut at 30 bytes falls inside the format chunk. The bare RIFF header needs its length of
    // 12 spelled out, since its zero bytes would otherwise end the string early.
    const std::pair<Bytes, std::string> cases[] = {
        {Bytes(good.begin(), good.begin() + 30), "chunk runs past the end of the file"},
        {longData, "chunk runs past the end of the file"},
        {compressed, "not uncompressed PCM"},
        {toBytes(std::string_view("RIFF\x04\0\0\0WAVE", 12)), "no format chunk"},
        {toBytes("#!AMR\n"), "not a RIFF WAVE file"},
    };
    for (const auto& [bytes, why] : cases) {
        std::string problem;
        EXPECT_FALSE(WavAudio::parse(bytes, &problem));
        EXPECT_EQ(problem, why);
    }
}

// Counts only the ends reported as successful.
struct FinishRecorder : AVAudioPlayerDelegate {
    int finishes = 0;
    void audioPlayerDidFinishPlaying(AVAudioPlayer&, bool successfully) override {
        if (successfully) ++finishes;
    }
};

TEST(AVAudioPlayerTest, PlaysForTheClipsLengthOnTheClock) {
    auto player = AVAudioPlayer::playerWithData(WavAudio::pcm16(std::vector<std::int16_t>(16000, 0), 8000));
    ASSERT_TRUE(player);
    EXPECT_DOUBLE_EQ(player->duration(), 2.0);
    auto recorder = std::make_shared<FinishRecorder>();
    player->setDelegate(recorder);
    ASSERT_TRUE(player->play());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(AVAudioPlayer::playingCount(), 1);
    RunLoop::main().advance(0.5);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
    // The position must stand still at 0.5 while 5 seconds pass. That leaves 1.5 s of the clip:
    // 1.49 falls just short of the end, and 0.02 more goes past it.
    player->pause();
    RunLoop::main().advance(5);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
    EXPECT_EQ(recorder->finishes, 0);
    player->play();
    RunLoop::main().advance(1.49);
    EXPECT_EQ(recorder->finishes, 0);
    RunLoop::main().advance(0.02);
    EXPECT_EQ(recorder->finishes, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(AVAudioPlayer::playingCount(), 0);

    // Stopping tells nobody.
    player->play();
    player->stop();
    // Longer than the whole 2 s clip, so an end still waiting on the clock would show up here.
    RunLoop::main().advance(3);
    EXPECT_EQ(recorder->finishes, 1);
}

TEST(AVAudioPlayerTest, ABrokenFileGivesNoPlayerAndAnError) {
    Ref<NSError> error;
    // The clip is a sound AMR file, but the player reads only WAV, so it must be decoded first.
    EXPECT_FALSE(AVAudioPlayer::playerWithData(toneClip(0.1), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), kAVAudioPlayerErrorDomain);
}

}  // namespace
