/*
 * Drives the shared chat voice manager through recording and playback and checks what its delegate
 * hears. A test attaches a VoiceEvents listener, calls record or play, moves the main run loop
 * with runDue or advance, and then compares the collected events with the expected order. Time
 * passes only as the run loop is advanced, so a hold of 61 seconds costs no real wait. Manager and
 * audio session are shared objects, so a delegate, a pending permission request or a running clip
 * outlives the call that caused it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "99_im/voice/AudioAmrUtil.h"
#include "99_im/voice/AudioManager.h"
#include "99_im/voice/AudioManagerDelegate.h"
#include "support/TestEnvironment.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "device/audio/AudioSession.h"
#include "device/audio/WavFile.h"
#include "storage/NSError.h"

namespace fs = std::filesystem;

namespace {
// Writes each start, stop and error callback as a short word into one list, so a single comparison
// checks which callbacks came, in what order, and that no others did. Levels go into their own
// list because their number varies. The duration starts at -1, which no real recording reports.
struct VoiceEvents : AudioManagerDelegate {
    std::vector<std::string> events;
    std::vector<double> levels;
    std::string file;
    double duration = -1;
    Ref<NSError> error;

    void didAudioPlayStarted(AudioManager&) override { events.push_back("play"); }
    void didAudioPlayStoped(AudioManager&, bool ok) override { events.push_back(ok ? "played" : "play stopped"); }
    void didAudioPlayErr(AudioManager&, const Ref<NSError>& e) override {
        events.push_back("play error");
        error = e;
    }
    void didAudioRecordStarted(AudioManager&) override { events.push_back("record"); }
    void didAudioRecording(AudioManager&, double volume) override { levels.push_back(volume); }
    void didAudioRecordStoped(AudioManager&, const std::string& f, double d, bool ok) override {
        events.push_back(ok ? "recorded" : "recorded, interrupted");
        file = f;
        duration = d;
    }
    void didAudioRecordErr(AudioManager&, const Ref<NSError>& e) override {
        events.push_back("record error");
        error = e;
    }
};

// The shared manager reporting to a fresh listener.
std::shared_ptr<VoiceEvents> listenToChatVoice() {
    // Replaces the delegate set before, so events from here on reach the new listener. The caller
    // keeps the pointer to read them.
    auto listener = std::make_shared<VoiceEvents>();
    AudioManager::shared()->setDelegate(listener);
    return listener;
}

std::size_t filesIn(const fs::path& folder) {
    // directory_iterator throws on a missing folder, and a folder that was never made counts as
    // empty here.
    if (!fs::exists(folder)) return 0;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

std::string writeVoiceWav(double seconds) {
    const auto path = (Sandbox::temporary() / "clip.wav").string();
    // Constant samples at 8000 a second: 2.0 seconds give 16000 of them. The path is the same on
    // every call, so one test cannot hold two different clips.
    WavFile::write(path, PcmAudio{8000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000), 900)});
    return path;
}
}  // namespace

TEST(ChatVoiceRecording, DeliversOrRefusesByLength) {
    struct Case {
        double hold;
        bool delivered;
        double duration;
    };
    // 0.9 s is refused, 5.3 s is reported as held, and 61 s is cut to 60. In the last case the
    // later stopRecord must not add a second "recorded".
    for (const auto& c : std::vector<Case>{{0.9, false, 0}, {5.3, true, 5.3}, {61.0, true, 60.0}}) {
        SCOPED_TRACE(c.hold);
        // The rows share one manager, so it is reset first, then fetched again and given a new
        // listener.
        AudioManager::resetForTesting();
        auto manager = AudioManager::shared();
        auto listener = listenToChatVoice();
        manager->record();
        // Recording starts when the permission answer arrives through the run loop. runDue
        // delivers it without moving the clock, so the hold is measured from the real start.
        RunLoop::main().runDue();
        ASSERT_TRUE(manager->isRecording());
        RunLoop::main().advance(c.hold);
        manager->stopRecord();
        EXPECT_FALSE(manager->isRecording());
        // The raw recording must be gone whether the clip was delivered or refused.
        EXPECT_EQ(filesIn(Sandbox::temporary() / AudioManager::kRecordFolder), 0u);
        if (!c.delivered) {
            // A short hold did start a recording, so "record" still comes first, and the error
            // then takes the place of the stop event.
            EXPECT_EQ(listener->events, (std::vector<std::string>{"record", "record error"}));
            ASSERT_TRUE(listener->error);
            EXPECT_EQ(listener->error->domain(), "录音时间过短");
            EXPECT_EQ(listener->error->code(), 200);
            EXPECT_EQ(filesIn(AudioAmrUtil::convertDir()), 0u);
            continue;
        }
        EXPECT_EQ(listener->events, (std::vector<std::string>{"record", "recorded"}));
        EXPECT_NEAR(listener->duration, c.duration, 0.01);
        ASSERT_TRUE(fs::exists(listener->file));
        // 50 frames of 32 bytes a second after the 6-byte magic.
        EXPECT_NEAR(static_cast<double>(fs::file_size(listener->file)), 6 + c.duration * 50 * 32, 32 * 2);
    }
}

TEST(ChatVoiceRecording, ReportsLevelsEveryTenthOfASecond) {
    auto manager = AudioManager::shared();
    auto listener = listenToChatVoice();
    manager->record();
    RunLoop::main().runDue();
    RunLoop::main().advance(1.0);
    // One second holds ten reports; the bounds leave room for one more or less at the edges.
    EXPECT_GE(listener->levels.size(), 9u);
    EXPECT_LE(listener->levels.size(), 11u);
    for (double level : listener->levels) {
        EXPECT_GT(level, 0.0);
        EXPECT_LE(level, 1.0);
    }
    manager->stopRecord();
}

TEST(ChatVoiceRecording, LevelForPower) {
    // The values fit the square root of the amplitude 10^(dB/20), rescaled so that -80 dB gives 0.
    // At -40 dB the amplitude is 0.01, less 0.0001 leaves 0.0099, and the root is 0.0995. Power
    // outside -80 to 0 is clamped to 0 or 1.
    const std::vector<std::pair<float, double>> cases = {{-120, 0},    {-80.01f, 0}, {-80, 0}, {-40, 0.0995},
                                                         {-20, 0.316}, {-10, 0.562}, {0, 1},   {3, 1}};
    for (const auto& [power, level] : cases) {
        SCOPED_TRACE(power);
        EXPECT_NEAR(AudioManager::levelForPower(power), level, 0.001);
    }
}

TEST(ChatVoiceRecording, AReleaseBeforeThePermissionAnswerIsTooShortAndTheLateAnswerDoesNothing) {
    auto& session = AudioSession::shared();
    session.setHoldsPermissionRequests(true);
    auto manager = AudioManager::shared();
    auto listener = listenToChatVoice();
    manager->record();
    // Two seconds would be enough for a real recording, as the next test shows, so the error below
    // proves that time before the grant does not count.
    RunLoop::main().advance(2.0);
    EXPECT_EQ(session.pendingPermissionRequests(), 1u);
    manager->stopRecord();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"record error"}));
    // The grant now belongs to a request that was already given up, so it must not start a
    // recording.
    session.answerPermissionRequests(true);
    RunLoop::main().advance(1.0);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"record error"}));
    EXPECT_FALSE(manager->isRecording());
}

TEST(ChatVoiceRecording, ALateGrantStartsTheRecordingAndARefusalLeavesIdle) {
    auto& session = AudioSession::shared();
    session.setHoldsPermissionRequests(true);
    auto manager = AudioManager::shared();
    auto listener = listenToChatVoice();
    manager->record();
    RunLoop::main().advance(3.0);
    EXPECT_TRUE(listener->events.empty());
    session.answerPermissionRequests(true);
    RunLoop::main().runDue();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"record"}));
    RunLoop::main().advance(2.0);
    manager->stopRecord();
    // Counted from the grant: the 3 seconds of waiting are left out, otherwise this would be 5.
    EXPECT_NEAR(listener->duration, 2.0, 0.01);

    // Also ends the holding of requests, so the refusal set next is delivered by runDue.
    session.resetForTesting();
    session.setRecordPermission(AudioSession::RecordPermission::Denied);
    listener->events.clear();
    manager->record();
    RunLoop::main().runDue();
    EXPECT_FALSE(manager->isRecording());
    // A refusal is silent here: neither "record" nor "record error" is reported.
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(filesIn(Sandbox::temporary() / AudioManager::kRecordFolder), 0u);
}

TEST(ChatVoiceRecording, StopWhileIdleSaysNothing) {
    auto manager = AudioManager::shared();
    auto listener = listenToChatVoice();
    manager->stopRecord();
    manager->stopPlay();
    EXPECT_TRUE(listener->events.empty());
}

TEST(ChatVoiceRecording, AnInterruptionDeliversTheRecordingAsUnsuccessful) {
    auto manager = AudioManager::shared();
    auto listener = listenToChatVoice();
    manager->record();
    RunLoop::main().runDue();
    RunLoop::main().advance(2.5);
    AudioSession::shared().beginInterruption();
    // Checked without another run loop turn, so the interruption must be handled before
    // beginInterruption returns.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"record", "recorded, interrupted"}));
    EXPECT_FALSE(manager->isRecording());
}

TEST(ChatVoicePlayback, PlaysToTheEndAndStopsForARecording) {
    auto manager = AudioManager::shared();
    auto player = listenToChatVoice();
    const std::string clip = writeVoiceWav(2.0);
    manager->play(clip, std::string("http://voice.example/1.amr"));
    EXPECT_TRUE(manager->isPlaying());
    EXPECT_EQ(manager->validator(), std::string("http://voice.example/1.amr"));
    RunLoop::main().advance(2.5);
    EXPECT_EQ(player->events, (std::vector<std::string>{"play", "played"}));
    EXPECT_FALSE(manager->isPlaying());

    // Starting a recording stops the playback; its bubble still hears it.
    player->events.clear();
    manager->play(clip, std::string("v"));
    manager->record();
    // There is no "record" yet because the permission answer has not been delivered, while the
    // playback stops at once.
    EXPECT_EQ(player->events, (std::vector<std::string>{"play", "play stopped"}));
    manager->stopAll();
}

TEST(ChatVoicePlayback, MissingAndBrokenFiles) {
    auto manager = AudioManager::shared();
    auto listener = listenToChatVoice();
    manager->play(writeVoiceWav(3.0), std::string("a"));
    listener->events.clear();
    manager->play((Sandbox::temporary() / "none.wav").string(), std::string("b"));
    // A missing file still stops the clip that was playing, but reports neither a start nor an
    // error.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"play stopped"}));
    EXPECT_FALSE(manager->isPlaying());

    listener->events.clear();
    const auto broken = (Sandbox::temporary() / "broken.wav").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before play
    // reads it.
    std::ofstream(broken) << "not a clip";
    manager->play(broken, std::string("c"));
    // Unlike a missing file, an unreadable one is reported as an error, and "play" is not sent
    // first.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"play error"}));
    EXPECT_FALSE(manager->isPlaying());
}
