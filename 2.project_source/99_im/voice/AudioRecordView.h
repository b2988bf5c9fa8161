#pragma once
// The round press-to-talk control of the chat voice panel: press to record
// through the AudioManager, let go (inside or outside) to finish; a pulse
// runs while recording. Whether a release outside cancels is the delegate's
// choice: it reads touchState.
#include "99_im/voice/AudioManagerDelegate.h"
#include "uikit/UIControl.h"

class AudioRecordViewDelegate;
class UIImageView;

class AudioRecordView : public UIControl, public AudioManagerDelegate {
public:
    static constexpr const char* kAnimationName = "RecordAnimation";
    static constexpr double kPulseSeconds = 1.5;

    explicit AudioRecordView(const CGRect& frame = CGRect());
    ~AudioRecordView() override;

    bool isRecording() const { return isRecording_; }
    int touchState() const { return touchState_; }
    std::shared_ptr<AudioRecordViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AudioRecordViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void record();
    void stop();
    void startAnimation();
    void stopAnimation();

    const Ref<UIImageView>& imageView() const { return imageView_; }
    const Ref<UIView>& recordBgView() const { return recordBgView_; }
    const Ref<UIView>& spreadView() const { return spreadView_; }
    const Ref<UIView>& flashView() const { return flashView_; }

    bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;

    void didAudioRecordStarted(AudioManager& manager) override;
    void didAudioRecording(AudioManager& manager, double volume) override;
    void didAudioRecordStoped(AudioManager& manager, const std::string& file, double duration,
                              bool successfully) override;
    void didAudioRecordErr(AudioManager& manager, const Ref<NSError>& error) override;

protected:
    void didInit() override;

private:
    bool isRecording_ = false;
    int touchState_ = 0;
    std::weak_ptr<AudioRecordViewDelegate> delegate_;
    Ref<UIImageView> imageView_;
    Ref<UIView> recordBgView_;
    Ref<UIView> spreadView_;
    Ref<UIView> flashView_;
};
