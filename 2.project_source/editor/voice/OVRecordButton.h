#pragma once
// Press and hold to record one clip through the shared post-voice recorder;
// lift inside to finish it, lift outside to throw it away. While recording it
// reports the elapsed time every 0.05 s. A clip that reaches the recorder's
// maximum while the finger is still down is handed over at the next tick,
// as a lift inside would.
#include <string>

#include "uikit/UIButton.h"

class NSTimer;
class OVRecordButtonDelegate;

class OVRecordButton : public UIButton {
public:
    static constexpr double kMeterInterval = 0.05;

    explicit OVRecordButton(const CGRect& frame = CGRect());

    // Held weakly: the owner that names itself here also holds the button.
    Ref<UIView> hudShowView() const { return hudShowView_.lock(); }
    void setHudShowView(const Ref<UIView>& view) { hudShowView_ = view; }
    Ref<OVRecordButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<OVRecordButtonDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& filePath() const { return filePath_; }
    const Ref<NSTimer>& meterTimer() const { return meterTimer_; }

    // The text-titled variant's looks.
    void setButtonStateWithRecording();
    void setButtonStateWithNormal();

    void startRecord();
    void stopRecord();
    void cancelRecord();
    void prepareForCancel();
    void reverseToRecord();

protected:
    void didInit() override;

private:
    void updateMeter();
    void shutRecorder();
    void showStartFailure(const std::string& message);

    Weak<UIView> hudShowView_;
    Weak<OVRecordButtonDelegate> delegate_;
    std::string filePath_;
    Ref<NSTimer> meterTimer_;
};
