#pragma once
// The voice row's button: a loudspeaker that animates while a clip plays, a
// spinner while it downloads, and a seconds label (left empty by the row).
#include "uikit/UIButton.h"

class UIActivityIndicatorView;
class UIColor;
class UIImageView;
class UILabel;

class OVPostContentVoiceButton : public UIButton {
public:
    explicit OVPostContentVoiceButton(const CGRect& frame = CGRect()) : UIButton(frame) {}

    Ref<UIView> voiceBackView() const { return voiceBackView_; }
    Ref<UIImageView> voice() const { return voice_; }
    Ref<UILabel> second() const { return second_; }
    Ref<UIActivityIndicatorView> indicator() const { return indicator_; }
    Ref<UIColor> normalBgColor;
    Ref<UIColor> playBgColor;

    void benginLoadVoice();
    void didLoadVoice();
    void hasLoadVoice();
    void stopPlay();
    void resumePlay();

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIView> voiceBackView_;
    Ref<UIImageView> voice_;
    Ref<UILabel> second_;
    Ref<UIActivityIndicatorView> indicator_;
};
