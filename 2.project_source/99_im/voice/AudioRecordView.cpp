/*
 * Turns a touch into a recording: touch down calls record(), which makes this view the manager's
 * delegate and starts the manager, and release calls stop(). The pulse and isRecording_ wait for
 * the manager's start report rather than the touch, so nothing pulses before recording has begun.
 * Start, finish and error reports update the view first and are then passed on to the view's own
 * delegate. Tracking runs beside this and keeps touchState_, which stays readable after the
 * release until the next touch begins.
 */
#include "99_im/voice/AudioRecordView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/voice/AudioManager.h"
#include "99_im/voice/AudioRecordViewDelegate.h"
#include "uikit/CALayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UITouch.h"

AudioRecordView::AudioRecordView(const CGRect& frame) : UIControl(frame) {}

AudioRecordView::~AudioRecordView() {
    // The manager must not report to a control that is gone.
    isRecording_ = false;
    AudioManager::shared()->stopRecord();
}

void AudioRecordView::didInit() {
    UIControl::didInit();
    const CGRect b = bounds();
    // Both rings reach 8 points past the control on each side: a 60 point button gets 76 point
    // rings with radius 38, which are circles as long as the bounds are square. Subviews are added
    // back to front, so the rings lie behind the icon and the flash above it.
    const CGRect outer{-8, -8, b.size.width + 16, b.size.height + 16};
    spreadView_ = New<UIView>(outer);
    spreadView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xC6ECFD"));
    spreadView_->layer()->setCornerRadius(outer.size.width / 2);
    spreadView_->setAlpha(0);
    addSubview(spreadView_);
    recordBgView_ = New<UIView>(outer);
    recordBgView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x7ACFFB"));
    recordBgView_->layer()->setCornerRadius(outer.size.width / 2);
    recordBgView_->setHidden(true);
    addSubview(recordBgView_);
    imageView_ = New<UIImageView>(b);
    imageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    imageView_->setImage(UIImage_Orvyn::chatImageNamed("keyboard_voice_record"));
    addSubview(imageView_);
    flashView_ = New<UIView>(b);
    flashView_->setBackgroundColor(UIColor::whiteColor());
    flashView_->layer()->setCornerRadius(b.size.width / 2);
    flashView_->setAlpha(0);
    addSubview(flashView_);
    setAccessibilityLabel("按住说话");
    addTarget(
        selfRef<AudioRecordView>(), [](UIControl& sender, UIEvent*) { static_cast<AudioRecordView&>(sender).record(); },
        UIControlEventTouchDown);
    addTarget(
        selfRef<AudioRecordView>(), [](UIControl& sender, UIEvent*) { static_cast<AudioRecordView&>(sender).stop(); },
        UIControlEventTouchUpInside | UIControlEventTouchUpOutside);
}

void AudioRecordView::record() {
    // An earlier recording and any playback are ended before this view takes over as delegate. The
    // delegate is set before the manager records, so that the start report reaches this view.
    stop();
    auto manager = AudioManager::shared();
    manager->stopPlay();
    manager->setDelegate(std::static_pointer_cast<AudioRecordView>(selfRef()));
    manager->record();
}

void AudioRecordView::stop() {
    isRecording_ = false;
    stopAnimation();
    AudioManager::shared()->stopRecord();
}

void AudioRecordView::startAnimation() {
    recordBgView_->setHidden(false);
    spreadView_->setAlpha(1);
    // The block below sets the end values, so the start values must be put back first: an earlier
    // pulse left the ring at scale 1.5 and alpha 0.
    spreadView_->setTransform(CGAffineTransform::identity());
    flashView_->setAlpha(0.4);
    Weak<AudioRecordView> weak = selfRef<AudioRecordView>();
    UIView::animateWithDuration(
        kPulseSeconds, 0, UIViewAnimationOptionCurveEaseOut | UIViewAnimationOptionRepeat,
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->flashView_->setAlpha(0);
            self->spreadView_->setTransform(CGAffineTransform::makeScale(1.5, 1.5));
            self->spreadView_->setAlpha(0);
        },
        nullptr);
}

void AudioRecordView::stopAnimation() {
    // A repeating animation does not end by itself, so it is taken off the layers before the
    // resting values are set.
    flashView_->layer()->removeAllAnimations();
    spreadView_->layer()->removeAllAnimations();
    recordBgView_->setHidden(true);
    spreadView_->setTransform(CGAffineTransform::identity());
    spreadView_->setAlpha(0);
    flashView_->setAlpha(0);
}

bool AudioRecordView::beginTrackingWithTouch(UITouch& touch, UIEvent* event) {
    touchState_ = 0;
    return UIControl::beginTrackingWithTouch(touch, event);
}

bool AudioRecordView::continueTrackingWithTouch(UITouch& touch, UIEvent* event) {
    const bool inside = pointInside(touch.locationInView(this), event);
    // The delegate hears only of crossings, not of each move: inside, outside, outside, inside
    // gives two calls, with 1 and then 0.
    int next = touchState_;
    if (!inside && touchState_ == 0) next = 1;
    if (inside && touchState_ == 1) next = 0;
    if (next != touchState_) {
        touchState_ = next;
        if (auto listener = delegate()) listener->recordViewTouchStateChanged(*this, touchState_);
    }
    return UIControl::continueTrackingWithTouch(touch, event);
}

void AudioRecordView::didAudioRecordStarted(AudioManager&) {
    isRecording_ = true;
    startAnimation();
    if (auto listener = delegate()) listener->recordViewRecordStarted(*this);
}

void AudioRecordView::didAudioRecording(AudioManager&, double volume) {
    if (auto listener = delegate()) listener->recordViewVolume(*this, volume);
}

void AudioRecordView::didAudioRecordStoped(AudioManager&, const std::string& file, double duration, bool) {
    // Cleared before the delegate is called, so a listener that asks isRecording() already gets
    // false.
    isRecording_ = false;
    stopAnimation();
    if (auto listener = delegate()) listener->recordViewRecordFinished(*this, file, duration);
}

void AudioRecordView::didAudioRecordErr(AudioManager&, const Ref<NSError>& error) {
    isRecording_ = false;
    stopAnimation();
    if (auto listener = delegate()) listener->recordViewRecordErr(*this, error);
}
