// The press-to-record button and the voice panel on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "99_im/voice/OVAudioUtility.h"
#include "EditorTestSupport.h"
#include "core/RunLoop.h"
#include "device/audio/AudioPlayer.h"
#include "editor/voice/OVPostRecordVoiceView.h"
#include "editor/voice/OVRecordButton.h"
#include "editor/voice/OVRecordButtonDelegate.h"
#include "uikit/CircularProgressView.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"

namespace {

// Counts each entry whatever its type, so a leftover of another kind is noticed too. The directory
// iterator throws if the folder does not exist.
std::size_t voiceFilesInFolder() {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(OVAudioRecorder::recordFolder())) {
        (void)entry;
        ++n;
    }
    return n;
}

// Drives the panel through its record button with control events. Time passes only when a test
// advances the run loop, so clip lengths are exact. pathChanges counts the panel's callback, which
// fires when a clip is delivered and again when it is deleted.
class VoicePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = New<OVPostRecordVoiceView>(CGRect{0, 0, 375, OVPostRecordVoiceView::kPanelHeight});
        panel->recordPathChanged = [this] { ++pathChanges; };
        window = showViewInWindow(panel);
    }

    void press() { panel->recordButton()->sendActionsForControlEvents(UIControlEventTouchDown); }
    void liftInside() { panel->recordButton()->sendActionsForControlEvents(UIControlEventTouchUpInside); }
    // The lift follows directly after the advance, so the clip is exactly as long as the seconds
    // given.
    void record(double seconds) {
        press();
        RunLoop::main().advance(seconds);
        liftInside();
    }
    bool recordFaceShown() const { return !panel->recordContentView()->isHidden(); }
    bool hudShows(const std::string& text) const { return UITestDriver(window).findByText(text) != nullptr; }

    Ref<OVPostRecordVoiceView> panel;
    Ref<UIWindow> window;
    int pathChanges = 0;
};

TEST_F(VoicePanelTest, StartsIdle) {
    EXPECT_TRUE(recordFaceShown());
    EXPECT_TRUE(panel->playContentView()->isHidden());
    EXPECT_EQ(panel->labelTip()->text(), "长按开始录音");
    // The time label is empty before a recording, not "00:00".
    EXPECT_EQ(panel->labelTime()->text(), "");
    EXPECT_TRUE(panel->recordProgressView()->isHidden());
    EXPECT_EQ(panel->labelPlayTip()->text(), "点击播放");
    EXPECT_FALSE(panel->hasVoice());
}

TEST_F(VoicePanelTest, RecordingShowsTimeAndRing) {
    press();
    EXPECT_EQ(panel->labelTip()->text(), "松开完成录音");
    EXPECT_FALSE(panel->recordProgressView()->isHidden());
    RunLoop::main().advance(30.06);  // a tick just past 30 s
    EXPECT_EQ(panel->labelTime()->text(), "00:30");
    // The ring fills over the 120 seconds a clip may last, and 30 / 120 is 0.25.
    EXPECT_NEAR(panel->recordProgressView()->progress(), 0.25, 0.001);
    EXPECT_TRUE(panel->recordButton()->isHighlighted());
}

TEST_F(VoicePanelTest, ClipOfTheMinimumLengthIsAcceptedAndShorterIsNot) {
    // The minimum of one second is inclusive: 0.95 is refused and 1.0 is accepted. A refused clip
    // leaves the record face, an empty path and no callback, so the owner never hears of it.
    record(0.95);
    EXPECT_TRUE(hudShows("录音时间太短"));
    EXPECT_TRUE(recordFaceShown());
    EXPECT_TRUE(panel->recordPath().empty());
    EXPECT_EQ(pathChanges, 0);
    EXPECT_EQ(voiceFilesInFolder(), 0u) << "a too-short clip leaves no file";
    RunLoop::main().advance(2);

    record(1.0);
    EXPECT_FALSE(recordFaceShown());
    EXPECT_TRUE(panel->hasVoice());
    EXPECT_DOUBLE_EQ(panel->recordLong(), 1.0);
    EXPECT_EQ(panel->labelPlayTime()->text(), "00:01");
    EXPECT_EQ(pathChanges, 1);
    // Once the clip is delivered the button must have dropped its meter timer, or it would go on
    // ticking without a recording.
    EXPECT_FALSE(panel->recordButton()->meterTimer());
    EXPECT_FALSE(panel->recordButton()->isHighlighted());
}

TEST_F(VoicePanelTest, ClipReachingTheLimitIsDeliveredWithoutStrayFiles) {
    press();
    RunLoop::main().advance(125);
    // The recorder stopped itself at 120 s; the button handed the clip over.
    EXPECT_FALSE(recordFaceShown());
    EXPECT_DOUBLE_EQ(panel->recordLong(), 120.0);
    EXPECT_EQ(panel->labelPlayTime()->text(), "02:00");
    EXPECT_EQ(pathChanges, 1);
    ASSERT_TRUE(panel->hasVoice());
    // Reads the file back, so the length is checked in the recorded data and not just in the
    // number the panel keeps.
    auto player = AudioPlayer::withContentsOfFile(panel->recordPath());
    ASSERT_TRUE(player);
    EXPECT_DOUBLE_EQ(player->duration(), 120.0);
    // The finger lifts later: nothing more happens.
    liftInside();
    EXPECT_EQ(pathChanges, 1);
    EXPECT_EQ(voiceFilesInFolder(), 1u);
}

TEST_F(VoicePanelTest, MeterTickAtTheLimitDoesNotStopAndAboveDoes) {
    press();
    RunLoop::main().advance(10);
    // Calls the panel's meter handler directly with an invented time. Exactly 120.0 must not stop
    // the recording, because the comparison is strictly greater; 120.01 does. The clock itself
    // stands at 10 seconds, so the delivered clip is 10 seconds long.
    panel->recordButton(*panel->recordButton(), 120.0);
    EXPECT_TRUE(recordFaceShown());
    EXPECT_TRUE(OVAudioRecorder::sharedInstance()->isRecording());
    panel->recordButton(*panel->recordButton(), 120.01);
    EXPECT_FALSE(recordFaceShown());
    EXPECT_DOUBLE_EQ(panel->recordLong(), 10.0);
}

TEST_F(VoicePanelTest, PlaybackCountsDownAndRestores) {
    record(10);
    EXPECT_EQ(panel->labelPlayTime()->text(), "00:10");
    panel->playAudio();
    EXPECT_TRUE(panel->hasBeginPlay());
    EXPECT_EQ(panel->labelPlayTip()->text(), "点击停止");
    RunLoop::main().advance(2.5);
    // After 2.5 of 10 seconds, 7.5 remain and the fraction is dropped, so the label reads 7. The
    // ring shows the elapsed share, 2.5 / 10.
    EXPECT_EQ(panel->labelPlayTime()->text(), "00:07");
    EXPECT_NEAR(panel->playProgressView()->progress(), 0.25, 0.01);
    // This brings the total to 10.5 seconds, past the end of the clip, so the playback ends by
    // itself and the label returns to the full length.
    RunLoop::main().advance(8);
    EXPECT_FALSE(panel->hasBeginPlay());
    EXPECT_FALSE(panel->playTime());
    EXPECT_EQ(panel->labelPlayTime()->text(), "00:10");
    EXPECT_EQ(panel->labelPlayTip()->text(), "点击播放");
    // The player is shared, so the panel must take itself off as delegate when playback ends, or
    // it would receive events of later playbacks that are not its own.
    EXPECT_FALSE(OVAudioPlayer::sharedInstance()->delegate());
}

TEST_F(VoicePanelTest, TappingPlayWhilePlayingStops) {
    record(5);
    panel->playAudio();
    RunLoop::main().advance(1);
    // The same call starts and stops: while a clip plays, it ends the playback and restores the
    // full time.
    panel->playAudio();
    EXPECT_FALSE(panel->hasBeginPlay());
    EXPECT_FALSE(OVAudioPlayer::sharedInstance()->isPlaying());
    EXPECT_EQ(panel->labelPlayTip()->text(), "点击播放");
    EXPECT_EQ(panel->labelPlayTime()->text(), "00:05");
}

TEST_F(VoicePanelTest, InterruptionStopsPlayback) {
    record(5);
    panel->playAudio();
    RunLoop::main().advance(1);
    AudioSession::shared().beginInterruption();
    EXPECT_FALSE(panel->hasBeginPlay());
    // The end of the interruption must not resume the clip, so the clock runs on for a second
    // before the check.
    AudioSession::shared().endInterruption();
    RunLoop::main().advance(1);
    EXPECT_FALSE(OVAudioPlayer::sharedInstance()->isPlaying());
}

TEST_F(VoicePanelTest, UnplayableClipShowsToastAndStays) {
    record(3);
    // Ten bytes are less than a WAV header, so the file exists but cannot be opened for playing.
    std::filesystem::resize_file(panel->recordPath(), 10);
    panel->playAudio();
    EXPECT_TRUE(hudShows("播放录音失败"));
    EXPECT_FALSE(panel->hasBeginPlay());
    // The panel stays on the play face, where the clip can still be recorded again.
    EXPECT_FALSE(recordFaceShown());
}

TEST_F(VoicePanelTest, RerecordDuringPlaybackDeletesTheClip) {
    record(4);
    const auto path = panel->recordPath();
    panel->playAudio();
    RunLoop::main().advance(1);
    // This only asks; the clip is deleted when the button in the alert is pressed. Playback is
    // still running at that point and has to be stopped as well.
    panel->shouldRerecordAudio();
    UITestDriver driver(window);
    ASSERT_TRUE(driver.pressAlertButton("重新录音"));
    RunLoop::main().advance(1);
    EXPECT_FALSE(OVAudioPlayer::sharedInstance()->isPlaying());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(recordFaceShown());
    // One change for the delivered clip and one for its deletion.
    EXPECT_EQ(pathChanges, 2);
    EXPECT_FALSE(panel->hasVoice());
    // The length keeps its old value after the deletion, so hasVoice(), not recordLong(), tells
    // whether there is a clip.
    EXPECT_DOUBLE_EQ(panel->recordLong(), 4.0);
}

TEST_F(VoicePanelTest, RerecordCancelKeepsTheClip) {
    record(4);
    panel->shouldRerecordAudio();
    ASSERT_TRUE(UITestDriver(window).pressAlertButton("取消"));
    EXPECT_TRUE(panel->hasVoice());
    EXPECT_EQ(pathChanges, 1);
}

TEST_F(VoicePanelTest, StopsDoNothingWhenIdleOrOnThePlayFace) {
    // Both stops may be called at any time. With nothing running they must not change the face or
    // fire the callback, neither before a recording nor after a clip was delivered.
    panel->stopRecordVoice();
    panel->stopPlayVoice();
    EXPECT_TRUE(recordFaceShown());
    EXPECT_EQ(pathChanges, 0);
    record(2);
    panel->stopRecordVoice();
    panel->stopPlayVoice();
    EXPECT_FALSE(recordFaceShown());
    EXPECT_EQ(pathChanges, 1);
}

TEST_F(VoicePanelTest, StopRecordVoiceEndsARunningRecording) {
    press();
    RunLoop::main().advance(3);
    // Stopping from outside counts as a normal lift: the three seconds are delivered as a clip and
    // not thrown away.
    panel->stopRecordVoice();
    EXPECT_DOUBLE_EQ(panel->recordLong(), 3.0);
    EXPECT_FALSE(recordFaceShown());
}

TEST_F(VoicePanelTest, HasVoiceFollowsTheFile) {
    record(2);
    ASSERT_TRUE(panel->hasVoice());
    // The path is still stored in the panel, so hasVoice() has to look at the disk each time to
    // notice that the file is gone.
    std::filesystem::remove(panel->recordPath());
    EXPECT_FALSE(panel->hasVoice());
}

TEST_F(VoicePanelTest, LiftOutsideThrowsTheRecordingAway) {
    press();
    RunLoop::main().advance(3);
    // Dragging out only prepares the cancel; it is the lift outside that throws the recording
    // away. Three seconds would be long enough to deliver, so the missing clip comes from the
    // cancel and not from the minimum length.
    panel->recordButton()->sendActionsForControlEvents(UIControlEventTouchDragOutside);
    panel->recordButton()->sendActionsForControlEvents(UIControlEventTouchUpOutside);
    EXPECT_TRUE(recordFaceShown());
    EXPECT_EQ(panel->labelTip()->text(), "长按开始录音");
    EXPECT_EQ(pathChanges, 0);
    EXPECT_EQ(voiceFilesInFolder(), 0u);
}

TEST_F(VoicePanelTest, DeliveredClipConvertsToAmr) {
    record(2);
    std::string amr = panel->recordPath();
    // Swaps the last four characters, which relies on the recorded file having an extension of
    // three letters and a dot.
    amr.replace(amr.size() - 4, 4, ".amr");
    ASSERT_TRUE(OVAudioUtility::convertWavFile(panel->recordPath(), amr));
    auto player = AudioPlayer::withContentsOfFile(amr);
    ASSERT_TRUE(player);
    EXPECT_DOUBLE_EQ(player->duration(), 2.0);
}

TEST(VoiceTimeTextTest, Formats) {
    // Fractions are dropped, so 65.9 reads as 1 minute 5 seconds. Negative values are raised to
    // zero, and minutes and seconds are padded to two digits.
    EXPECT_EQ(OVPostRecordVoiceView::convertTimeIntervalToStandardFormat(65.9), "01:05");
    EXPECT_EQ(OVPostRecordVoiceView::convertTimeIntervalToStandardFormat(-3), "00:00");
    EXPECT_EQ(OVPostRecordVoiceView::convertTimeIntervalToStandardFormat(600), "10:00");
}

// Overrides the six callbacks with a counter each, so a test can check both that the right one
// came and that the others did not.
struct RecordEvents : OVRecordButtonDelegate {
    int begins = 0;
    int ends = 0;
    int shorts = 0;
    int cancels = 0;
    int prepares = 0;
    int reverses = 0;
    void beginRecord(OVRecordButton&) override { ++begins; }
    void endRecord(OVRecordButton&, const std::string&, double) override { ++ends; }
    void tooShortRecord(OVRecordButton&) override { ++shorts; }
    void cancelRecord(OVRecordButton&) override { ++cancels; }
    void prepareForCancelRecord(OVRecordButton&) override { ++prepares; }
    void reverseRecord(OVRecordButton&) override { ++reverses; }
};

// Runs the button without the voice panel, so its delegate calls are seen directly.
class RecordButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button = New<OVRecordButton>(CGRect{10, 10, 84.5, 84.5});
        events = std::make_shared<RecordEvents>();
        button->setDelegate(events);
        window = showViewInWindow(button);
    }
    Ref<OVRecordButton> button;
    std::shared_ptr<RecordEvents> events;
    Ref<UIWindow> window;
};

TEST_F(RecordButtonTest, StartFailuresShowOneAlertEach) {
    struct Case {
        bool input;
        AudioSession::RecordPermission permission;
        bool busy;
        const char* message;
    };
    for (const Case& c : {Case{false, AudioSession::RecordPermission::Granted, false, "找不到麦克风"},
                          Case{true, AudioSession::RecordPermission::Denied, false, "没有权限访问您的麦克风"},
                          Case{true, AudioSession::RecordPermission::Granted, true, "正在录音中"}}) {
        // Settings of the previous case must not leak into this one. The session is reset here,
        // and the shared recorder is reset at the end of the loop, which also ends the recording
        // that the busy case starts.
        AudioSession::shared().resetForTesting();
        AudioSession::shared().setInputAvailable(c.input);
        AudioSession::shared().setRecordPermission(c.permission);
        if (c.busy) {
            ASSERT_TRUE(OVAudioRecorder::sharedInstance()->recordWithError());
        }
        // A fresh counter object per case makes the zero checks below count for this case alone.
        events = std::make_shared<RecordEvents>();
        button->setDelegate(events);
        button->sendActionsForControlEvents(UIControlEventTouchDown);
        UITestDriver driver(window);
        ASSERT_TRUE(driver.isAlertShown()) << c.message;
        EXPECT_EQ(driver.alertMessage(), c.message);
        EXPECT_EQ(driver.alertButtonTitles(), std::vector<std::string>{"确定"});
        ASSERT_TRUE(driver.pressAlertButton("确定"));
        // With the one alert dismissed nothing else may be showing, which proves that the failure
        // was reported once.
        EXPECT_FALSE(driver.isAlertShown());
        EXPECT_EQ(events->begins, 0);
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_FALSE(button->meterTimer());
        // In the busy case the shared recorder really is running, so the lift after a failed start
        // is tried only in the two cases where nothing records.
        if (!c.busy) {
            button->sendActionsForControlEvents(UIControlEventTouchUpInside);
            EXPECT_EQ(events->ends + events->shorts, 0);
        }
        OVAudioRecorder::resetForTesting();
    }
}

TEST_F(RecordButtonTest, SessionFailureShowsItsOwnText) {
    AudioSession::shared().failNextActivation();
    button->sendActionsForControlEvents(UIControlEventTouchDown);
    UITestDriver driver(window);
    ASSERT_TRUE(driver.isAlertShown());
    // The session's own error text goes into the alert unchanged, not one of the fixed messages of
    // the test above.
    EXPECT_EQ(driver.alertMessage(), "the audio device is busy");
}

TEST_F(RecordButtonTest, DragOutAndBackThenLiftDelivers) {
    button->sendActionsForControlEvents(UIControlEventTouchDown);
    RunLoop::main().advance(2);
    button->sendActionsForControlEvents(UIControlEventTouchDragOutside);
    // Coming back inside takes back the prepared cancel: the button is highlighted again and the
    // lift delivers as usual, with no cancel reported.
    button->sendActionsForControlEvents(UIControlEventTouchDragInside);
    EXPECT_TRUE(button->isHighlighted());
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(events->begins, 1);
    EXPECT_EQ(events->prepares, 1);
    EXPECT_EQ(events->reverses, 1);
    EXPECT_EQ(events->ends, 1);
    EXPECT_EQ(events->cancels, 0);
}

TEST_F(RecordButtonTest, RealTouchesRecordWhileHeld) {
    UITestDriver driver(window);
    // Sends a real touch through the window, which checks that the button turns touches into the
    // control events the other tests send by hand. Two seconds is above the minimum length.
    ASSERT_TRUE(driver.longPress(button, 2.0));
    EXPECT_EQ(events->begins, 1);
    EXPECT_EQ(events->ends, 1);
}

TEST_F(RecordButtonTest, PartialDelegateHearsOnlyWhatItListensTo) {
    // Overrides a single callback; the others fall back to the default bodies of the interface, so
    // a delegate need not implement them.
    struct OnlyEnds : OVRecordButtonDelegate {
        int ends = 0;
        void endRecord(OVRecordButton&, const std::string&, double) override { ++ends; }
    };
    auto only = std::make_shared<OnlyEnds>();
    button->setDelegate(only);
    button->sendActionsForControlEvents(UIControlEventTouchDown);
    // Half a second is below the minimum, so this press ends in the too-short callback, which this
    // delegate leaves at its default. Only the press of 1.5 seconds reaches endRecord.
    RunLoop::main().advance(0.5);
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    button->sendActionsForControlEvents(UIControlEventTouchDown);
    RunLoop::main().advance(1.5);
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(only->ends, 1);
}

TEST_F(RecordButtonTest, TextVariantLooks) {
    // The two looks are set by direct calls, with no recording involved.
    button->setButtonStateWithRecording();
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "松开 结束");
    button->setButtonStateWithNormal();
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "按住 说话");
}

}  // namespace

namespace {
// The button refers back to its panel through hudShowView() while the panel holds the button. If
// that link back owned the panel, the two would keep each other alive, so both weak references
// must be expired once the inner scope drops the only strong one.
TEST(VoicePanelLifetimeTest, PanelAndButtonGoWithTheirOwner) {
    Weak<OVPostRecordVoiceView> panel;
    Weak<OVRecordButton> button;
    {
        auto shown = New<OVPostRecordVoiceView>(CGRect{0, 0, 375, OVPostRecordVoiceView::kPanelHeight});
        panel = shown;
        button = shown->recordButton();
        EXPECT_EQ(shown->recordButton()->hudShowView(), shown);
    }
    EXPECT_TRUE(panel.expired());
    EXPECT_TRUE(button.expired());
}
}  // namespace
