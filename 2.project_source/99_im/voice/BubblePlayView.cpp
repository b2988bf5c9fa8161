/*
 * Draws the voice bubble on top of the playback logic of its base class. The setters store a value
 * and update the subviews at once, and setPlayState is where a change of playback state starts or
 * stops the icon animation. Type decides the icon set, the tint and the side each part sits on;
 * duration decides the text and the width. Positions come from layoutBubble, which reads the
 * current sizes, so a size must be changed before it is called.
 */
#include "99_im/voice/BubblePlayView.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UIView+OVView.h"
#include "core/NSTimer.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

BubblePlayView::BubblePlayView(const CGRect& frame) : AudioPlayView(frame) {}

void BubblePlayView::didInit() {
    AudioPlayView::didInit();
    bgImageView_ = New<UIImageView>(bounds());
    bgImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(bgImageView_);
    playImageView_ = New<UIImageView>(CGRect{0, 0, kIconSide, kIconSide});
    addSubview(playImageView_);
    durationLbl_ = New<UILabel>();
    durationLbl_->setFont(UIFont::systemFontOfSize(16));
    durationLbl_->setBackgroundColor(UIColor::clearColor());
    addSubview(durationLbl_);
    activityView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    activityView_->setHidesWhenStopped(true);
    addSubview(activityView_);
    unreadView_ = New<UIView>(CGRect{0, 0, 7, 7});
    unreadView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xf75288"));
    unreadView_->layer()->setCornerRadius(3.5);
    unreadView_->setHidden(true);
    addSubview(unreadView_);
    setShowBgImg(true);
    setIsUnread(false);
    setType(0);
    setDuration(0);
    // The timer below may fire after the bubble is gone, so it holds only a weak reference.
    Weak<BubblePlayView> weak = selfRef<BubblePlayView>();
    addTarget(
        selfRef<BubblePlayView>(),
        [](UIControl& sender, UIEvent*) { static_cast<BubblePlayView&>(sender).bgImageView_->setHighlighted(true); },
        UIControlEventTouchDown);
    addTarget(
        selfRef<BubblePlayView>(),
        [weak](UIControl&, UIEvent*) {
            // The highlight stays 0.1 seconds after the release so that a quick tap is still seen;
            // a cancelled touch drops it at once.
            NSTimer::scheduledTimer(0.1, false, [weak](NSTimer&) {
                if (auto self = weak.lock()) self->cancelHighlight();
            });
        },
        UIControlEventTouchUpInside | UIControlEventTouchUpOutside);
    addTarget(
        selfRef<BubblePlayView>(),
        [](UIControl& sender, UIEvent*) { static_cast<BubblePlayView&>(sender).cancelHighlight(); },
        UIControlEventTouchCancel);
}

double BubblePlayView::widthForDuration(double seconds) {
    const double w = UIScreen::mainScreen()->bounds().size.width;
    // On a screen 400 points wide, 0 s gives 92, 10 s gives 140, 35 s gives 190 and 60 s or more
    // gives 240. The two slopes meet at 10 s, so short clips differ more per second than long
    // ones.
    const double d = std::clamp(seconds, 0.0, 60.0);
    if (d <= 10) return 0.23 * w + (d / 10) * (0.35 * w - 0.23 * w);
    return 0.35 * w + ((d - 10) / 50) * (0.6 * w - 0.35 * w);
}

// Returns null when the image is not found; the animation leaves such a frame out.
Ref<UIImage> BubblePlayView::iconFrame(int index) const {
    const std::string name =
        std::string(type_ == 1 ? "bubble_right_play_" : "bubble_left_play_") + std::to_string(index);
    auto image = UIImage_Orvyn::chatImageNamed(name);
    if (!image) return nullptr;
    return UIImage_OVTinted::tintedImageWithColor(image, type_ == 1 ? UIColor::whiteColor() : UIColor::blackColor());
}

void BubblePlayView::setType(int type) {
    type_ = type;
    playImageView_->setImage(iconFrame(2));
    durationLbl_->setTextColor(type_ == 1 ? UIColor::whiteColor() : UIColor::blackColor());
    // Applying the current state again rebuilds the animation frames for the new type if the
    // bubble is playing just now.
    setPlayState(playState());
    layoutBubble();
}

void BubblePlayView::setPlayState(int state) {
    AudioPlayView::setPlayState(state);
    // The state can be set before didInit has made the subviews; it is then stored without
    // touching them, and setType in didInit shows it later.
    if (!activityView_) return;
    if (state == kPlaying) {
        activityView_->stopAnimating();
        startPlayingAnimation();
    } else if (state == kDownloading) {
        stopPlayingAnimation();
    } else {
        activityView_->stopAnimating();
        stopPlayingAnimation();
    }
}

void BubblePlayView::startPlayingAnimation() {
    // The still image is taken away while the three frames run; stopPlayingAnimation puts frame 2
    // back as the resting icon.
    playImageView_->setImage(nullptr);
    std::vector<Ref<UIImage>> frames;
    for (int i = 0; i < 3; ++i) {
        if (auto frame = iconFrame(i)) frames.push_back(frame);
    }
    playImageView_->setAnimationImages(frames);
    playImageView_->setAnimationDuration(kPlayAnimationSeconds);
    playImageView_->startAnimating();
}

void BubblePlayView::stopPlayingAnimation() {
    playImageView_->stopAnimating();
    playImageView_->setImage(iconFrame(2));
}

void BubblePlayView::setDuration(double seconds) {
    duration_ = std::max(0.0, seconds);
    // Fractions are cut off, not rounded: 9.9 shows as 9". The label is then fitted to its text
    // and the bubble widened before layoutBubble reads both sizes.
    durationLbl_->setText(std::to_string(static_cast<int>(duration_)) + "\"");
    durationLbl_->sizeToFit();
    UIView_OVView::setWidth(*this, widthForDuration(duration_));
    layoutBubble();
}

void BubblePlayView::setShowBgImg(bool show) {
    showBgImg_ = show;
    bgImageView_->setHidden(!show);
}

void BubblePlayView::setIsUnread(bool unread) {
    isUnread_ = unread;
    unreadView_->setHidden(!unread);
}

void BubblePlayView::cancelHighlight() { bgImageView_->setHighlighted(false); }

void BubblePlayView::layoutSubviews() {
    AudioPlayView::layoutSubviews();
    layoutBubble();
}

void BubblePlayView::layoutBubble() {
    const double width = bounds().size.width;
    const CGSize icon = playImageView_->frame().size;
    const CGSize label = durationLbl_->frame().size;
    if (type_ == 1) {
        playImageView_->setFrame(CGRect{16, (kLayoutHeight - icon.height) / 2 - 1, icon.width, icon.height});
        durationLbl_->setFrame(
            CGRect{icon.height + 24, (kLayoutHeight - label.height) / 2 - 1, label.width, label.height});
        unreadView_->setCenter(CGPoint{-10, 19});
    } else {
        // Measured from the right edge: with width 140, a 19 point icon starts at 105 and a 20
        // point label at 77, leaving 8 points between them. The dot is centred 10 points outside
        // the bubble.
        playImageView_->setFrame(
            CGRect{width - icon.width - 16, (kLayoutHeight - icon.height) / 2 - 1, icon.width, icon.height});
        durationLbl_->setFrame(CGRect{width - icon.width - 16 - 8 - label.width, (kLayoutHeight - label.height) / 2 - 1,
                                      label.width, label.height});
        unreadView_->setCenter(CGPoint{width + 10, 19});
    }
    activityView_->setCenter(CGPoint{width / 2, bounds().size.height / 2});
}
