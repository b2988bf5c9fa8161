/*
 * Runs recording, playback, the WAV and AMR formats and the audio session on a virtual clock. A
 * test starts a recorder or player, advances the main run loop by hand, then checks times,
 * callbacks and the file written, so no real time or microphone is involved. Clips hold 8000
 * samples a second, which turns every duration into an exact sample count. The shared AudioSession
 * decides input, permission and source, so it is set up before recording starts; a reset hook
 * restores it before each test. Recorded and generated files go through WavFile on their way to
 * the checks, the codec and the player.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "device/audio/AmrCodec.h"
#include "device/audio/AudioPlayer.h"
#include "device/audio/AudioRecorder.h"
#include "device/audio/AudioSession.h"
#include "device/audio/ToneAudioSource.h"
#include "device/audio/WavFile.h"
#include "storage/NSError.h"

namespace {
// Builds the path and creates nothing, so a test can also use it to name a file that must be
// absent.
std::string audioTestPath(const char* name) {
    return (Sandbox::temporary() / name).string();
}

// The sample count is seconds times 8000, cut to a whole number: 0.5 seconds gives 4000 samples.
// The audio's other fields keep their defaults.
PcmAudio toneAudio(double seconds, double frequency = 440) {
    ToneAudioSource tone(frequency, 0.5);
    PcmAudio audio;
    audio.samples = tone.read(static_cast<std::size_t>(seconds * 8000));
    return audio;
}
}  // namespace

// 2.5 seconds at 8000 samples a second give 20000 samples. The callback stores its argument, so
// the check on finished covers both that it ran and that it reported success. The file is read
// after stop, once the clip is complete.
TEST(AudioRecorderTest, RecordsWhatTheClockLetsThrough) {
    auto recorder = New<AudioRecorder>(audioTestPath("clip.wav"));
    bool finished = false;
    recorder->didFinishRecording = [&](bool ok) { finished = ok; };
    ASSERT_TRUE(recorder->record());
    RunLoop::main().advance(2.5);
    EXPECT_DOUBLE_EQ(recorder->currentTime(), 2.5);
    recorder->stop();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(recorder->isRecording());
    auto audio = WavFile::read(recorder->path());
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->sampleRate, 8000);
    EXPECT_EQ(audio->samples.size(), 20000u);
}

// The clock passes the limit by 0.1 seconds, yet the file holds 3 x 8000 = 24000 samples, so the
// excess is not recorded. Calling stop afterwards must not report the finish a second time.
TEST(AudioRecorderTest, TimedRecordingStopsItselfAtTheLimit) {
    auto recorder = New<AudioRecorder>(audioTestPath("limit.wav"));
    int finishes = 0;
    recorder->didFinishRecording = [&](bool) { ++finishes; };
    ASSERT_TRUE(recorder->recordForDuration(3));
    RunLoop::main().advance(2.9);
    EXPECT_TRUE(recorder->isRecording());
    RunLoop::main().advance(0.2);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(WavFile::read(recorder->path())->samples.size(), 24000u);
    recorder->stop();
    EXPECT_EQ(finishes, 1);
}

// The limit counts recorded seconds: 1 before the pause, then 1.5 and 0.6 after it, which passes 3
// although the pause lasted 5. Continuing with plain record() keeps the limit set by
// recordForDuration.
TEST(AudioRecorderTest, APauseHoldsTheClipAndRecordContinuesIt) {
    auto recorder = New<AudioRecorder>(audioTestPath("paused.wav"));
    int finishes = 0;
    recorder->didFinishRecording = [&](bool) { ++finishes; };
    ASSERT_TRUE(recorder->recordForDuration(3));
    RunLoop::main().advance(1);
    recorder->pause();
    EXPECT_TRUE(recorder->isPaused());
    EXPECT_FALSE(recorder->isRecording());
    RunLoop::main().advance(5);
    EXPECT_DOUBLE_EQ(recorder->currentTime(), 1) << "paused time does not count";
    EXPECT_EQ(finishes, 0) << "the limit waits for recorded time";
    ASSERT_TRUE(recorder->record());
    EXPECT_TRUE(recorder->isRecording());
    RunLoop::main().advance(1.5);
    EXPECT_DOUBLE_EQ(recorder->currentTime(), 2.5);
    RunLoop::main().advance(0.6);
    EXPECT_EQ(finishes, 1) << "three recorded seconds reach the limit";
    EXPECT_EQ(WavFile::read(recorder->path())->samples.size(), 24000u) << "both stretches in one file";

    // This second recorder has no limit and shares the finish counter, so its stop brings the
    // count to 2. Half a second leaves 4000 samples.
    auto held = New<AudioRecorder>(audioTestPath("held.wav"));
    held->didFinishRecording = [&](bool) { ++finishes; };
    ASSERT_TRUE(held->record());
    RunLoop::main().advance(0.5);
    held->pause();
    held->stop();
    EXPECT_EQ(finishes, 2) << "a paused clip is ended by stop";
    EXPECT_FALSE(held->isPaused());
    EXPECT_EQ(WavFile::read(held->path())->samples.size(), 4000u);
    held->pause();
    EXPECT_FALSE(held->isPaused()) << "nothing to pause once stopped";
}

TEST(AudioRecorderTest, StartFailuresCarryTheirCodes) {
    struct Case {
        bool input;
        AudioSession::RecordPermission permission;
        long code;
    };
    // Each case has exactly one cause of failure, so the code returned can be tied to it.
    for (const Case& c : {Case{false, AudioSession::RecordPermission::Granted, AudioRecorder::kNoInput},
                          Case{true, AudioSession::RecordPermission::Denied, AudioRecorder::kNotAllowed}}) {
        AudioSession::shared().setInputAvailable(c.input);
        AudioSession::shared().setRecordPermission(c.permission);
        auto recorder = New<AudioRecorder>(audioTestPath("refused.wav"));
        Ref<NSError> error;
        EXPECT_FALSE(recorder->record(&error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), c.code);
        EXPECT_FALSE(recorder->isRecording());
    }
    auto recorder = New<AudioRecorder>((Sandbox::temporary() / "missing-folder" / "x.wav").string());
    Ref<NSError> error;
    // The last case left permission denied. Without this reset the recorder could fail for that
    // reason before it ever tried to create a file in the folder that does not exist.
    AudioSession::shared().resetForTesting();
    EXPECT_FALSE(recorder->record(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), AudioRecorder::kFileNotCreated);
}

// A source of amplitude 0 must read as the silence floor. Levels are read after updateMeters, once
// the clock has let some samples through.
TEST(AudioRecorderTest, MetersFollowTheSource) {
    AudioSession::shared().setInputSourceFactory([] { return std::make_unique<ToneAudioSource>(440, 0.0); });
    auto quiet = New<AudioRecorder>(audioTestPath("quiet.wav"));
    quiet->setMeteringEnabled(true);
    quiet->record();
    RunLoop::main().advance(0.1);
    quiet->updateMeters();
    EXPECT_EQ(quiet->averagePower(), AudioRecorder::kSilencePower);
    quiet->stop();

    // A null factory brings back the default source. The expected level is that of a sine with
    // amplitude 0.3: its RMS is 0.3 / sqrt(2), about 0.212, or roughly -13.5 dB. A sine's peak
    // lies above its RMS, hence the last check.
    AudioSession::shared().setInputSourceFactory(nullptr);
    auto loud = New<AudioRecorder>(audioTestPath("loud.wav"));
    loud->setMeteringEnabled(true);
    loud->record();
    RunLoop::main().advance(0.1);
    loud->updateMeters();
    EXPECT_NEAR(loud->averagePower(), 20 * std::log10(0.3 / std::sqrt(2.0)), 0.5);
    EXPECT_GT(loud->peakPower(), loud->averagePower());
}

// Deleting ends the recording without the finish callback, unlike stop. The second call returns
// false because there is no file left to remove.
TEST(AudioRecorderTest, DeleteStopsAndRemovesTheFile) {
    auto recorder = New<AudioRecorder>(audioTestPath("gone.wav"));
    bool finished = false;
    recorder->didFinishRecording = [&](bool) { finished = true; };
    recorder->record();
    RunLoop::main().advance(1);
    EXPECT_TRUE(recorder->deleteRecording());
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_FALSE(finished);
    EXPECT_FALSE(std::filesystem::exists(recorder->path()));
    EXPECT_FALSE(recorder->deleteRecording());
}

// The input lasts half a second and the recording a full one. The first 4000 samples must match
// the file exactly, and the last sample is 0, so the input is followed by silence and does not
// start over. The failed useInputFile call must leave the earlier file in use.
TEST(AudioRecorderTest, WavInputFileIsWhatTheMicrophoneHears) {
    const auto input = audioTestPath("input.wav");
    auto source = toneAudio(0.5, 1000);
    ASSERT_TRUE(WavFile::write(input, source));
    ASSERT_TRUE(AudioSession::shared().useInputFile(input));
    EXPECT_FALSE(AudioSession::shared().useInputFile(audioTestPath("nothing.wav")));
    auto recorder = New<AudioRecorder>(audioTestPath("heard.wav"));
    recorder->record();
    RunLoop::main().advance(1);
    recorder->stop();
    auto heard = WavFile::read(recorder->path());
    ASSERT_TRUE(heard);
    ASSERT_EQ(heard->samples.size(), 8000u);
    EXPECT_EQ(std::vector<std::int16_t>(heard->samples.begin(), heard->samples.begin() + 4000), source.samples);
    EXPECT_EQ(heard->samples.back(), 0);
}

TEST(AmrCodecTest, ConvertedClipDecodesToTheSameLength) {
    const auto wav = audioTestPath("voice.wav");
    const auto amr = audioTestPath("voice.amr");
    ASSERT_TRUE(WavFile::write(wav, toneAudio(1.0)));
    ASSERT_TRUE(AmrCodec::convertWavFile(wav, amr));
    auto player = AudioPlayer::withContentsOfFile(amr);
    ASSERT_TRUE(player);
    EXPECT_DOUBLE_EQ(player->duration(), 1.0);
    // The codec keeps the tone audible: most of its energy survives.
    double energy = 0;
    // Squares are summed as double, because a few loud 16-bit samples squared would overflow an
    // int. Dividing by 8000 fits the one-second clip and gives its mean square; the root of that
    // is compared with 5000.
    for (auto s : player->audio().samples) energy += static_cast<double>(s) * s;
    EXPECT_GT(std::sqrt(energy / 8000), 5000);
}

// A failed conversion must not leave a file behind that could pass for a clip. The decoder cases
// then cover a frame with too few bytes after its header, a frame type it does not accept and data
// without the AMR file mark.
TEST(AmrCodecTest, BrokenInputsAreRefusedAndLeaveNoTarget) {
    const auto amr = audioTestPath("bad.amr");
    EXPECT_FALSE(AmrCodec::convertWavFile(audioTestPath("absent.wav"), amr));
    EXPECT_FALSE(std::filesystem::exists(amr));
    std::string problem;
    const std::vector<std::uint8_t> cut = {'#', '!', 'A', 'M', 'R', '\n', 0x3c, 1, 2};
    EXPECT_FALSE(AmrCodec::decode(cut, &problem));
    EXPECT_EQ(problem, "frame cut short");
    const std::vector<std::uint8_t> badType = {'#', '!', 'A', 'M', 'R', '\n', 0x50};
    EXPECT_FALSE(AmrCodec::decode(badType, &problem));
    EXPECT_FALSE(AmrCodec::decode({'R', 'I', 'F', 'F'}, &problem));
    // One byte a frame (no data) would unpack to 320 bytes each: long inputs stop.
    std::vector<std::uint8_t> endless = {'#', '!', 'A', 'M', 'R', '\n'};
    // The six bytes of the file mark are followed by one frame more than the limit allows, the
    // shortest input that must trip it.
    endless.resize(endless.size() + AmrCodec::kMaxDecodedFrames + 1, 0x7c);
    EXPECT_FALSE(AmrCodec::decode(endless, &problem));
    EXPECT_EQ(problem, "clip too long");
}

// Each case changes one byte of a good file, copied afresh, so the reported problem has a single
// cause. In the standard header, offset 0 starts the RIFF mark, 16 the format chunk's size, 20 the
// encoding, 22 the channel count and 34 the bits per sample.
TEST(WavFileTest, DecodeRefusesWhatItCannotRead) {
    auto good = WavFile::encode(toneAudio(0.01));
    ASSERT_TRUE(WavFile::decode(good));
    struct Case {
        std::size_t at;
        std::uint8_t value;
        const char* problem;
    };
    for (const Case& c : {Case{20, 3, "not linear PCM"}, Case{34, 8, "not 16-bit samples"},
                          Case{22, 0, "unsupported channel count"}, Case{0, 'X', "not a RIFF WAVE file"},
                          Case{16, 0xff, "chunk longer than the file"}}) {
        auto bytes = good;
        bytes[c.at] = c.value;
        std::string problem;
        EXPECT_FALSE(WavFile::decode(bytes, &problem)) << c.problem;
        EXPECT_EQ(problem, c.problem);
    }
    auto truncated = good;
    // A cut in the sample data is tolerated. The 80 samples take 160 bytes; 149 remain after the
    // cut, which is 74 whole samples and one odd byte that is dropped.
    truncated.resize(good.size() - 11);
    auto partial = WavFile::decode(truncated);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->samples.size(), 80u - 6);
}

// The counter adds the success flag, so a finish reported as failed would leave it at 0. The clock
// reaches 2.1 seconds, just past the clip's 2.
TEST(AudioPlayerTest, PlaysOnTheClockAndFinishes) {
    const auto wav = audioTestPath("play.wav");
    ASSERT_TRUE(WavFile::write(wav, toneAudio(2.0)));
    auto player = AudioPlayer::withContentsOfFile(wav);
    ASSERT_TRUE(player);
    int finishes = 0;
    player->didFinishPlaying = [&](bool ok) { finishes += ok; };
    ASSERT_TRUE(player->play());
    RunLoop::main().advance(1.5);
    EXPECT_DOUBLE_EQ(player->currentTime(), 1.5);
    EXPECT_TRUE(player->isPlaying());
    RunLoop::main().advance(0.6);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(finishes, 1);
}

// One player runs through all the steps, so each depends on the position left by the one before.
// After the seek to 3.5, half a second remains: 0.4 more is too early for the finish and another
// 0.2 passes it.
TEST(AudioPlayerTest, PauseSeekAndAStartAtALaterDeviceTime) {
    const auto wav = audioTestPath("seek.wav");
    ASSERT_TRUE(WavFile::write(wav, toneAudio(4.0)));
    auto player = AudioPlayer::withContentsOfFile(wav);
    ASSERT_TRUE(player);
    int finishes = 0;
    player->didFinishPlaying = [&](bool ok) { finishes += ok; };
    ASSERT_TRUE(player->play());
    RunLoop::main().advance(1);
    player->pause();
    RunLoop::main().advance(10);
    EXPECT_DOUBLE_EQ(player->currentTime(), 1);
    EXPECT_EQ(finishes, 0) << "a paused clip does not finish";
    player->play();
    RunLoop::main().advance(1);
    EXPECT_DOUBLE_EQ(player->currentTime(), 2) << "play continues from the pause";
    player->setCurrentTime(3.5);
    RunLoop::main().advance(0.4);
    EXPECT_EQ(finishes, 0);
    RunLoop::main().advance(0.2);
    EXPECT_EQ(finishes, 1) << "the end moves with the seek";

    struct Seek {
        double to;
        double expected;
    };
    // Seeks are held within the clip: -2 becomes 0 and 99 becomes the full 4 seconds.
    for (const Seek& c : {Seek{-2, 0}, Seek{2.5, 2.5}, Seek{99, 4}}) {
        player->setCurrentTime(c.to);
        EXPECT_DOUBLE_EQ(player->currentTime(), c.expected) << c.to;
    }

    player->stop();
    // The start time is on the device's own clock, not a position in the clip. With a start 2
    // seconds ahead, the player is still silent at 1.9 and playing at 2.1.
    ASSERT_TRUE(player->playAtTime(AudioPlayer::deviceCurrentTime() + 2));
    RunLoop::main().advance(1.9);
    EXPECT_FALSE(player->isPlaying());
    RunLoop::main().advance(0.2);
    EXPECT_TRUE(player->isPlaying());
    player->stop();
    ASSERT_TRUE(player->playAtTime(AudioPlayer::deviceCurrentTime() + 2));
    player->stop();
    // Three seconds go past the planned start, so a start that survived the stop would show here.
    RunLoop::main().advance(3);
    EXPECT_FALSE(player->isPlaying()) << "a stop cancels the planned start";
    ASSERT_TRUE(player->playAtTime(AudioPlayer::deviceCurrentTime() - 1));
    EXPECT_TRUE(player->isPlaying()) << "a time already past plays at once";
}

// The clip has 1.5 seconds left when the interruption comes. Waiting 3 seconds after its end shows
// that playback neither resumes by itself nor reports a finish. The second interruption finds
// nothing playing, so the callback does not run again.
TEST(AudioPlayerTest, InterruptionStopsPlayback) {
    const auto wav = audioTestPath("call.wav");
    ASSERT_TRUE(WavFile::write(wav, toneAudio(2.0)));
    auto player = AudioPlayer::withContentsOfFile(wav);
    int began = 0;
    int ended = 0;
    bool finished = false;
    player->beginInterruption = [&] { ++began; };
    player->endInterruption = [&] { ++ended; };
    player->didFinishPlaying = [&](bool) { finished = true; };
    player->play();
    RunLoop::main().advance(0.5);
    AudioSession::shared().beginInterruption();
    EXPECT_FALSE(player->isPlaying());
    AudioSession::shared().endInterruption();
    RunLoop::main().advance(3);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(finished);
    AudioSession::shared().beginInterruption();
    EXPECT_EQ(began, 1);
}

TEST(AudioPlayerTest, MissingOrBrokenFilesDoNotLoad) {
    Ref<NSError> error;
    EXPECT_FALSE(AudioPlayer::withContentsOfFile(audioTestPath("none.amr"), &error));
    ASSERT_TRUE(error);
    const auto junk = audioTestPath("junk.amr");
    ASSERT_TRUE(WavFile::write(junk, toneAudio(0.1)));
    // Thirty bytes are fewer than a WAV header needs, and the content is not AMR despite the
    // file's name, so neither format can be read from it.
    std::filesystem::resize_file(junk, 30);
    EXPECT_FALSE(AudioPlayer::withContentsOfFile(junk, &error));
}

// The planned failure is used up by one setActive call, so the next one succeeds without a reset.
// An unknown category name is refused.
TEST(AudioSessionTest, ActivationCanFailOnce) {
    auto& session = AudioSession::shared();
    EXPECT_TRUE(session.setCategory(AudioSession::kCategoryPlayAndRecord));
    EXPECT_FALSE(session.setCategory("Nonsense"));
    session.failNextActivation();
    Ref<NSError> error;
    EXPECT_FALSE(session.setActive(true, &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(session.setActive(true));
    EXPECT_TRUE(session.isActive());
}
