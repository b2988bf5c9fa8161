/*
 * Shows the state of a voice clip through three signals: a spinner, an animated loudspeaker and a
 * background colour. The owner drives it: benginLoadVoice starts the spinner, didLoadVoice swaps
 * it for the animation, hasLoadVoice ends loading without starting the animation, and stopPlay and
 * resumePlay switch the animation afterwards. It keeps no state of its own and plays no sound.
 */
#include "forum/OVPostContentVoiceButton.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVPostContentVoiceButton::didInit() {
    UIButton::didInit();
    // The state methods read both colours when called, so a new colour shows only at the next
    // state change.
    normalBgColor = UIColor::clearColor();
    playBgColor = UIColor::clearColor();
    voiceBackView_ = New<UIView>();
    // The whole button takes the tap.
    voiceBackView_->setUserInteractionEnabled(false);
    addSubview(voiceBackView_);
    voice_ = New<UIImageView>();
    voice_->setImage(UIImage_Orvyn::ovImageNamed("chat_animation"));
    std::vector<Ref<UIImage>> frames;
    for (const char* name : {"chat_animation1", "chat_animation2", "chat_animation3"}) {
        // An image that fails to load is left out, so the list holds no null frame.
        if (auto frame = UIImage_Orvyn::ovImageNamed(name)) frames.push_back(frame);
    }
    voice_->setAnimationImages(std::move(frames));
    voice_->setAnimationDuration(1);
    // Zero repeats means endless: three frames share one second, about 0.33 s each, until
    // stopAnimating.
    voice_->setAnimationRepeatCount(0);
    second_ = New<UILabel>();
    second_->setTextAlignment(NSTextAlignment::Center);
    second_->setFont(UIFont::systemFontOfSize(14));
    second_->setTextColor(UIColor::grayColor());
    indicator_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    for (const Ref<UIView>& view : {Ref<UIView>(voice_), Ref<UIView>(second_), Ref<UIView>(indicator_)}) {
        view->setBackgroundColor(UIColor::clearColor());
        voiceBackView_->addSubview(view);
    }
}

void OVPostContentVoiceButton::benginLoadVoice() {
    indicator_->startAnimating();
    voiceBackView_->setBackgroundColor(normalBgColor);
}

void OVPostContentVoiceButton::didLoadVoice() {
    indicator_->stopAnimating();
    voice_->startAnimating();
    voiceBackView_->setBackgroundColor(playBgColor);
}

// The loudspeaker is left alone here; an animation already running goes on.
void OVPostContentVoiceButton::hasLoadVoice() {
    indicator_->stopAnimating();
    voiceBackView_->setBackgroundColor(normalBgColor);
}

void OVPostContentVoiceButton::stopPlay() {
    voice_->stopAnimating();
    voiceBackView_->setBackgroundColor(normalBgColor);
}

void OVPostContentVoiceButton::resumePlay() {
    voice_->startAnimating();
    voiceBackView_->setBackgroundColor(playBgColor);
}

void OVPostContentVoiceButton::layoutSubviews() {
    UIButton::layoutSubviews();
    const CGRect b = bounds();
    voiceBackView_->setFrame(b);
    voice_->setFrame(CGRect{10, (b.height() - 18) / 2, 15, 18});
    indicator_->setFrame(CGRect{b.width() - 10 - 15, (b.height() - 15) / 2, 15, 15});
    const CGFloat secondX = voice_->frame().maxX() + 10;
    // At 200 points wide the label spans 35 to 170, 135 wide; below 65 the width would turn
    // negative, hence the floor of 0.
    second_->setFrame(CGRect{secondX, 0, std::max<CGFloat>(0, indicator_->frame().minX() - 5 - secondX), b.height()});
}
