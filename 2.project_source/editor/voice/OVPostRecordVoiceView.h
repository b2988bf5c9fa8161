/*
 * Declares the panel as the listener of both its record button and the shared audio player, so
 * recording and playback events meet in one object. An owner sets recordPathChanged and, when it
 * fires, reads hasVoice(), recordPath() and recordLong() to learn whether a clip was accepted or
 * discarded. The stop methods let the owner end a recording or playback from outside.
 */
#pragma once
// The thread editor's voice panel: press and hold to record one clip (at
// most 120 s), then play it back or throw it away and record again. It keeps
// exactly one clip, a WAV file of the shared post-voice recorder; the editor
// converts and uploads it.
#include <functional>
#include <string>

#include "99_im/voice/OVAudioPlayerDelegate.h"
#include "base/OVView.h"
#include "editor/voice/OVRecordButtonDelegate.h"

class CircularProgressView;
class NSTimer;
class OVRecordButton;
class UIButton;
class UILabel;

class OVPostRecordVoiceView : public OVView, public OVRecordButtonDelegate, public OVAudioPlayerDelegate {
public:
    // Serves both as the stop limit and as the divisor for the recording ring.
    static constexpr double kMaxRecordSeconds = 120;
    // Playback refresh period in seconds, 20 updates per second.
    static constexpr double kPlayTickInterval = 0.05;
    // At this height the centre is 107.5, so the time label starts at 33.25 and the tip label ends
    // at 181.75.
    static constexpr CGFloat kPanelHeight = 215;

    explicit OVPostRecordVoiceView(const CGRect& frame = CGRect());
    ~OVPostRecordVoiceView() override;

    // "%02d:%02d" of the whole, non-negative seconds.
    static std::string convertTimeIntervalToStandardFormat(double seconds);

    // True from a successful start in playAudio() until the stopped face is shown again.
    bool hasBeginPlay() const { return hasBeginPlay_; }
    // Empty while there is no accepted clip.
    const std::string& recordPath() const { return recordPath_; }
    // Seconds of the last accepted clip. Discarding a clip does not reset it, so test hasVoice()
    // first.
    double recordLong() const { return recordLong_; }
    // Looks at the file system on every call, so the answer can change without recordPathChanged
    // firing.
    bool hasVoice() const;
    // Runs after a clip is accepted and after one is discarded, in both cases once the path is up
    // to date. May stay empty.
    std::function<void()> recordPathChanged;

    void stopRecordVoice();
    void stopPlayVoice();
    void manualDealPalyRelease();

    // Button actions.
    void playAudio();
    void shouldRerecordAudio();

    void layoutSubviews() override;

    const Ref<UIView>& recordContentView() const { return recordContentView_; }
    const Ref<OVRecordButton>& recordButton() const { return recordButton_; }
    const Ref<CircularProgressView>& recordProgressView() const { return recordProgressView_; }
    const Ref<UILabel>& labelTime() const { return labelTime_; }
    const Ref<UILabel>& labelTip() const { return labelTip_; }
    const Ref<UIView>& playContentView() const { return playContentView_; }
    const Ref<UIButton>& playButton() const { return playButton_; }
    const Ref<UIButton>& recordAginButton() const { return recordAginButton_; }
    const Ref<CircularProgressView>& playProgressView() const { return playProgressView_; }
    const Ref<NSTimer>& playTime() const { return playTime_; }
    const Ref<UILabel>& labelPlayTime() const { return labelPlayTime_; }
    const Ref<UILabel>& labelPlayTip() const { return labelPlayTip_; }

    // OVRecordButtonDelegate
    void beginRecord(OVRecordButton& button) override;
    // Shares its name with the getter above; the arguments tell the progress callback from the
    // accessor.
    void recordButton(OVRecordButton& button, double recordTime) override;
    void endRecord(OVRecordButton& button, const std::string& resourcePath, double recordTime) override;
    void tooShortRecord(OVRecordButton& button) override;
    void cancelRecord(OVRecordButton& button) override;

    // OVAudioPlayerDelegate
    void audioPlayerDidFinishPlaying(OVAudioPlayer& player, bool success) override;
    void audioPlayerDidBeginInterruption(OVAudioPlayer& player) override;

protected:
    // Creates the subviews, then lays them out once by hand.
    void didInit() override;

private:
    void resetRecordContentView();
    void changeToRecordContentView();
    void updateProgress();
    void dropPlayTimer();
    void showStoppedPlayFace();

    bool hasBeginPlay_ = false;
    std::string recordPath_;
    double recordLong_ = 0;
    Ref<UIView> recordContentView_;
    Ref<OVRecordButton> recordButton_;
    Ref<CircularProgressView> recordProgressView_;
    Ref<UILabel> labelTime_;
    Ref<UILabel> labelTip_;
    Ref<UIView> playContentView_;
    Ref<UIButton> playButton_;
    Ref<UIButton> recordAginButton_;
    Ref<CircularProgressView> playProgressView_;
    // Held only around playback: created by playAudio() and released by dropPlayTimer().
    Ref<NSTimer> playTime_;
    Ref<UILabel> labelPlayTime_;
    Ref<UILabel> labelPlayTip_;
};
