/*
 * Tests the recorder, player and converter used for voice posts, with the run loop's clock moved
 * by hand. A recording begins with recordWithError, waits for permission if the answer is still
 * open, may pause and resume, and ends through stop, cancel or stopRecordWithCompletion, which
 * hands over success, length and path. Start and finish reach the delegate, while a live
 * conversion delivers its file to a block on the main queue and keeps the recorder from starting
 * again until then. Recorder, player and session are shared, so tests cancel or reset them before
 * reusing them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "99_im/voice/OVAudioHelper.h"
#include "99_im/voice/OVAudioPlayer.h"
#include "99_im/voice/OVAudioRecorder.h"
#include "99_im/voice/OVAudioRecorderDelegate.h"
#include "99_im/voice/OVAudioUtility.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "device/audio/AudioSession.h"
#include "device/audio/WavFile.h"
#include "storage/NSError.h"
#include "support/TestEnvironment.h"

namespace fs = std::filesystem;

namespace {
// The recorder and player are single shared objects, so a clip, delegate or changed duration limit
// would otherwise reach the next test.
const bool kPostVoiceResetRegistered = [] {
    testenv::addResetHook([] {
        OVAudioRecorder::resetForTesting();
        OVAudioPlayer::resetForTesting();
    });
    return true;
}();

struct PostRecorderEvents : OVAudioRecorderDelegate {
    std::vector<std::string> events;
    Ref<NSError> error;
    void audioRecorderDidBeginRecord(OVAudioRecorder&) override { events.push_back("begin"); }
    void audioRecorderDidFinishRecording(OVAudioRecorder&, const std::optional<std::string>& file,
                                         const Ref<NSError>& e) override {
        // A missing file gets its own word, because a refused permission also ends in this
        // callback. The error is overwritten each time, so a later success clears an earlier
        // failure.
        events.push_back(file ? "finished" : "finished without file");
        error = e;
    }
};

// called tells a completion that never ran from one that reported failure. length has three
// outcomes: none when nothing was recorded, 0 for a clip that was too short, and otherwise the
// seconds recorded.
struct StopResult {
    bool called = false;
    bool success = false;
    std::optional<double> length;
    std::string path;
};

StopResult stopPostRecording() {
    StopResult result;
    OVAudioRecorder::sharedInstance()->stopRecordWithCompletion(
        [&result](bool success, std::optional<double> length, const std::string& path) {
            result = {true, success, length, path};
        });
    return result;
}
}  // namespace

TEST(PostVoiceRecorder, StartErrorsByCode) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        long code;
        const char* text;
    };
    // Each row brings about one reason for refusing a start and names the code and text expected
    // for it.
    const std::vector<Case> cases = {
        {"no microphone", [] { AudioSession::shared().setInputAvailable(false); }, 0, "Microphone not found."},
        {"refused", [] { AudioSession::shared().setRecordPermission(AudioSession::RecordPermission::Denied); }, 1,
         "Can't access microphone."},
        {"already recording", [] { OVAudioRecorder::sharedInstance()->recordWithError(); }, 2,
         "Microphone is already working."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both resets must come before arrange, or they would undo the condition it sets up and
        // the previous row's recording would still be running.
        AudioSession::shared().resetForTesting();
        OVAudioRecorder::resetForTesting();
        c.arrange();
        Ref<NSError> error;
        // In the third row no run loop turn lies between the two starts, so the first counts as
        // working as soon as it is accepted.
        EXPECT_FALSE(OVAudioRecorder::sharedInstance()->recordWithError(&error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), "com.wq.OVAudioRecordErrorDomain");
        EXPECT_EQ(error->code(), c.code);
        EXPECT_EQ(error->localizedDescription(), c.text);
    }
    // No row above brings this error about, so its text is checked through the code alone.
    EXPECT_EQ(OVAudioRecorder::errorWithCode(OVAudioRecorder::kFileNotCreated)->localizedDescription(),
              "Creates an audio file at the location specified by the url fail.");
}

TEST(PostVoiceRecorder, DurationsIgnoreValuesOutOfRange) {
    auto recorder = OVAudioRecorder::sharedInstance();
    // Values out of range are dropped, not clamped. 0.5 leaves the minimum at 1.0, and a maximum
    // of 0.8 leaves 120 in place instead of becoming 1.0, while 30 is accepted.
    recorder->setMinimumDuration(0.5);
    EXPECT_EQ(recorder->minimumDuration(), 1.0);
    recorder->setMaximumDuration(0.8);
    EXPECT_EQ(recorder->maximumDuration(), 120.0);
    recorder->setMaximumDuration(30);
    EXPECT_EQ(recorder->maximumDuration(), 30.0);
}

TEST(PostVoiceRecorder, StopResultsByLength) {
    // Even with nothing recorded the completion is called, so callers can rely on an answer.
    EXPECT_TRUE(stopPostRecording().called);
    EXPECT_FALSE(stopPostRecording().length);  // idle: no length at all
    auto recorder = OVAudioRecorder::sharedInstance();
    ASSERT_TRUE(recorder->recordWithError());
    // Just under the minimum of 1 second. The result is a failure with length 0 and no path, not
    // the 0.95 seconds actually recorded.
    RunLoop::main().advance(0.95);
    auto shortOne = stopPostRecording();
    EXPECT_FALSE(shortOne.success);
    EXPECT_EQ(shortOne.length, 0.0);
    EXPECT_EQ(shortOne.path, "");

    ASSERT_TRUE(recorder->recordWithError());
    RunLoop::main().advance(3.2);
    auto longer = stopPostRecording();
    EXPECT_TRUE(longer.success);
    ASSERT_TRUE(longer.length);
    EXPECT_NEAR(*longer.length, 3.2, 0.01);
    // Reads the length back from the written file, so the reported number and the audio on disk
    // must agree.
    EXPECT_NEAR(OVAudioUtility::wavDurationWithFilePath(longer.path), 3.2, 0.01);
}

TEST(PostVoiceRecorder, AFinishedClipOfAtMostTheMinimumReportsCodeFive) {
    auto recorder = OVAudioRecorder::sharedInstance();
    auto events = std::make_shared<PostRecorderEvents>();
    recorder->setDelegate(events);
    for (const double seconds : {0.5, 2.0}) {
        SCOPED_TRACE(seconds);
        events->events.clear();
        ASSERT_TRUE(recorder->recordWithError());
        RunLoop::main().advance(seconds);
        // Ends the clip without a completion, so the outcome goes to the delegate. Unlike
        // stopRecordWithCompletion, this path still hands over a file for a short clip and adds
        // the error to it.
        recorder->stop();
        EXPECT_EQ(events->events, (std::vector<std::string>{"begin", "finished"}));
        if (seconds < 1) {
            ASSERT_TRUE(events->error);
            EXPECT_EQ(events->error->code(), OVAudioRecorder::kTooShort);
            EXPECT_EQ(events->error->localizedDescription(), "Audio duration is too short.");
        } else {
            // The listener still held the error of the 0.5 second round, so the 2 second clip must
            // have reported a null one.
            EXPECT_FALSE(events->error);
        }
        stopPostRecording();
    }
}

TEST(PostVoiceRecorder, WaitsForALatePermissionAnswer) {
    auto& session = AudioSession::shared();
    session.setHoldsPermissionRequests(true);
    auto recorder = OVAudioRecorder::sharedInstance();
    auto events = std::make_shared<PostRecorderEvents>();
    recorder->setDelegate(events);
    // True means that the request was accepted, not that sound is being recorded: the recorder is
    // waiting, and isRecording stays false until the grant is delivered.
    EXPECT_TRUE(recorder->recordWithError());
    EXPECT_TRUE(recorder->isWaitingForPermission());
    EXPECT_FALSE(recorder->isRecording());
    RunLoop::main().advance(1);
    EXPECT_FALSE(recorder->isRecording());
    session.answerPermissionRequests(true);
    // The answer is passed on through the run loop, so the recording starts here and not in the
    // call above.
    RunLoop::main().runDue();
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_EQ(events->events, std::vector<std::string>{"begin"});
    recorder->cancel();

    // A refusal that comes later records nothing and says so.
    session.resetForTesting();
    session.setHoldsPermissionRequests(true);
    events->events.clear();
    // The refusal is not known yet, so the start is accepted and the delegate gets the error
    // later. A refusal known beforehand makes recordWithError itself return false.
    EXPECT_TRUE(recorder->recordWithError());
    session.answerPermissionRequests(false);
    RunLoop::main().runDue();
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(events->events, std::vector<std::string>{"finished without file"});
    ASSERT_TRUE(events->error);
    EXPECT_EQ(events->error->code(), OVAudioRecorder::kNotAllowed);
    // The answer was given once and is remembered, so asking again reports it at once instead of
    // waiting.
    EXPECT_EQ(OVAudioHelper::canRecord([](bool) {}), OVAudioHelper::Permission::Refused);
}

TEST(PostVoiceRecorder, LiveConversionDeliversTheAmrAndBlocksANewRecordingUntilThen) {
    auto recorder = OVAudioRecorder::sharedInstance();
    std::optional<std::string> amr;
    Ref<NSError> conversionError;
    bool converted = false;
    // Passing a block turns on the live conversion. It receives the finished .amr, or an error.
    ASSERT_TRUE(recorder->recordWithError(nullptr, [&](const std::optional<std::string>& file, const Ref<NSError>& e) {
        amr = file;
        conversionError = e;
        converted = true;
    }));
    // Already true while recording, since the conversion runs alongside it and not after the stop.
    EXPECT_TRUE(recorder->isConverting());
    RunLoop::main().advance(3.2);
    const auto first = stopPostRecording();
    ASSERT_TRUE(first.success);
    const std::string firstPath = recorder->latestFilePath();
    // Before the conversion delivered: code 4, and no new recorder replaced the clip.
    // (The block reaches the main queue, which has not run since.)
    Ref<NSError> error;
    ASSERT_FALSE(converted);
    // Recordings only: the conversion writes its .amr beside them meanwhile.
    const auto recordings = [] {
        return std::count_if(fs::directory_iterator(OVAudioRecorder::recordFolder()), fs::directory_iterator(),
                             [](const fs::directory_entry& entry) { return entry.path().extension() == ".wav"; });
    };
    // Counted before the refused start and again after it, to show that the attempt created no
    // file.
    const auto clipsBefore = recordings();
    EXPECT_FALSE(recorder->recordWithError(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), OVAudioRecorder::kConverting);
    // The finished clip must stay the latest one, because its conversion has not been delivered
    // yet.
    EXPECT_EQ(recorder->latestFilePath(), firstPath);
    EXPECT_EQ(recordings(), clipsBefore);
    // Runs the main queue so the block can arrive, up to the given limit.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return converted; }, 20));
    EXPECT_FALSE(conversionError);
    ASSERT_TRUE(amr);
    // 3.2 s of 20-ms frames of 32 bytes after the magic.
    EXPECT_EQ(fs::file_size(*amr), 6u + 160u * 32u);
    EXPECT_FALSE(recorder->isConverting());
    // The same call that failed with kConverting is accepted once the block has run.
    EXPECT_TRUE(recorder->recordWithError());
    recorder->cancel();
}

TEST(PostVoiceUtility, ConversionErrorsCarryTheConverterMessage) {
    const std::string text = (Sandbox::temporary() / "note.txt").string();
    std::ofstream(text) << "not a clip";
    const std::string target = (Sandbox::temporary() / "out.wav").string();
    Ref<NSError> error;
    // The text does not begin like an AMR file, so the converter stops at the header. Its message
    // becomes the description under the utility's own domain, with code -1.
    EXPECT_FALSE(OVAudioUtility::convertAmrFile(text, target, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "com.wq.OVAudioUtilityErrorDomain");
    EXPECT_EQ(error->code(), -1);
    EXPECT_EQ(error->localizedDescription(), "Bad header");
    // A failed conversion must not leave an empty or partial target behind.
    EXPECT_FALSE(fs::exists(target));
}

TEST(PostVoicePlayer, LoadingRoutesToTheSpeakerUnlessHeadphonesAndNeverTakesTheOverrideBack) {
    const std::string clip = (Sandbox::temporary() / "clip.wav").string();
    // 8000 samples at 8000 a second make a clip of one second.
    WavFile::write(clip, PcmAudio{8000, std::vector<std::int16_t>(8000, 100)});
    auto& session = AudioSession::shared();
    auto player = OVAudioPlayer::sharedInstance();
    ASSERT_TRUE(player->playAudioWithURL(clip));
    EXPECT_TRUE(session.outputToSpeaker());
    session.setHeadphonesPlugged(true);
    // Loading with headphones plugged in does not ask for the speaker, but it does not withdraw
    // the earlier request either, so the output stays on the speaker.
    ASSERT_TRUE(player->setURL(clip));
    EXPECT_TRUE(session.outputToSpeaker());
    EXPECT_TRUE(OVAudioHelper::isHeadsetPluggedIn());
    // The explicit switch is what takes the speaker override back.
    EXPECT_TRUE(player->switchToOutputType(0));
    EXPECT_FALSE(session.outputToSpeaker());
}

TEST(PostVoiceRecorder, APausedClipResumesAndStopsWithTheRecordedLength) {
    auto recorder = OVAudioRecorder::sharedInstance();
    EXPECT_FALSE(recorder->resume()) << "nothing to resume before a recording";
    ASSERT_TRUE(recorder->recordWithError());
    RunLoop::main().advance(1);
    recorder->pause();
    EXPECT_TRUE(recorder->isPaused());
    EXPECT_FALSE(recorder->isRecording());
    // Time spent paused must not count: 1 + 1.5 gives the 2.5 seconds expected below, where
    // counting the pause would give 6.5.
    RunLoop::main().advance(4);
    ASSERT_TRUE(recorder->resume());
    EXPECT_TRUE(recorder->isRecording());
    RunLoop::main().advance(1.5);
    // Paused again so that the stop meets a clip that is not running.
    recorder->pause();
    auto result = stopPostRecording();
    EXPECT_TRUE(result.success) << "a paused clip is handed over like a running one";
    ASSERT_TRUE(result.length);
    EXPECT_NEAR(*result.length, 2.5, 0.01);
    // The file must leave out the pause as well, not just the reported length.
    EXPECT_NEAR(OVAudioUtility::wavDurationWithFilePath(result.path), 2.5, 0.01);
}

TEST(PostVoicePlayer, PauseSeekAndADelayedStartPassToThePlayer) {
    const std::string clip = (Sandbox::temporary() / "seek.wav").string();
    // Three seconds of sound, so that the seek to 2 further down lies inside the clip.
    WavFile::write(clip, PcmAudio{8000, std::vector<std::int16_t>(8000 * 3, 100)});
    auto player = OVAudioPlayer::sharedInstance();
    // With no clip loaded, pausing and seeking have nothing to act on and must simply return;
    // playAtTime reports this with false.
    player->pause();
    player->setCurrentTime(1);
    EXPECT_FALSE(player->playAtTime(0)) << "no clip loaded";
    ASSERT_TRUE(player->setURL(clip));
    // The start is a point on the run loop's clock, not a delay. Starting at now + 1 and advancing
    // 1.5 leaves the clip at 0.5.
    ASSERT_TRUE(player->playAtTime(RunLoop::main().now() + 1));
    RunLoop::main().advance(1.5);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
    player->pause();
    RunLoop::main().advance(2);
    EXPECT_FALSE(player->isPlaying());
    // The 2 seconds passed while paused must not move the position.
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
    // Seeking works while paused and does not need the clip to be playing.
    player->setCurrentTime(2);
    EXPECT_DOUBLE_EQ(player->currentTime(), 2);
}
