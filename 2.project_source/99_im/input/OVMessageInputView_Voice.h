/*
 * Declares the panel as both a view and the delegate of its own record button. Recording events
 * come in through the AudioRecordViewDelegate overrides, and one result goes out through the block
 * given to setRecordSuccessfully. The state and the count in between can be read from outside.
 */
#pragma once
// The voice panel of the chat input bar: press and hold the round button to
// record, release on it to send, slide off and release there to cancel. The
// label shows the state or the elapsed time (red in the last 5 seconds).
#include <functional>
#include <string>

#include "99_im/voice/AudioRecordViewDelegate.h"
#include "base/OVView.h"

class AudioRecordView;
class AudioVolumeView;
class NSTimer;
class UILabel;

class OVMessageInputView_Voice : public OVView, public AudioRecordViewDelegate {
public:
    // kRecording and kCancelling both belong to a recording in progress and differ only in where
    // the finger is; kIdle is the state before and after.
    enum State { kIdle = 0, kRecording = 1, kCancelling = 2 };
    using RecordBlock = std::function<void(const std::string& path, double duration)>;
    static constexpr const char* kIdleText = "按住说话";
    static constexpr const char* kCancelText = "松开取消";
    static constexpr const char* kHintText = "向上滑动，取消发送";
    static constexpr const char* kRecordButtonId = "chatRecordButton";

    explicit OVMessageInputView_Voice(const CGRect& frame = CGRect());
    ~OVMessageInputView_Voice() override;

    // Whole seconds counted by the timer, back to 0 once a recording ends. The length given to
    // RecordBlock is a separate value from the recorder.
    int duration() const { return duration_; }
    int state() const { return state_; }
    // Changes the stored state and the display only; recording and timer are not touched.
    void setState(int state);
    void setRecordSuccessfully(RecordBlock block) { recordSuccessfully_ = std::move(block); }
    static std::string formattedTime(int seconds);

    const Ref<UILabel>& recordTipsLabel() const { return recordTipsLabel_; }
    const Ref<AudioRecordView>& recordView() const { return recordView_; }
    const Ref<AudioVolumeView>& volumeLeftView() const { return volumeLeftView_; }
    const Ref<AudioVolumeView>& volumeRightView() const { return volumeRightView_; }
    bool isTimerRunning() const { return timer_ != nullptr; }

    // The started call has to come first: it leaves kIdle, and touch changes are ignored in that
    // state.
    void recordViewRecordStarted(AudioRecordView& view) override;
    void recordViewTouchStateChanged(AudioRecordView& view, int touchState) override;
    void recordViewVolume(AudioRecordView& view, double volume) override;
    void recordViewRecordFinished(AudioRecordView& view, const std::string& file, double duration) override;
    void recordViewRecordErr(AudioRecordView& view, const Ref<NSError>& error) override;

protected:
    void didInit() override;

private:
    void startTimer();
    void stopTimer();
    void increaseRecordTime();

    int duration_ = 0;
    // Called only when a recording finishes in kRecording, never after a cancel or an error; it
    // may be empty.
    RecordBlock recordSuccessfully_;
    Ref<UILabel> recordTipsLabel_;
    Ref<AudioRecordView> recordView_;
    Ref<AudioVolumeView> volumeLeftView_;
    Ref<AudioVolumeView> volumeRightView_;
    Ref<UILabel> hintLabel_;
    int state_ = kIdle;
    // Set by startTimer and null again after stopTimer.
    Ref<NSTimer> timer_;
};
