/*
 * Drives the voice panel from the record view's callbacks. A start begins the one-second count and
 * enters kRecording, touch changes switch between kRecording and kCancelling, and a finish or an
 * error stops the count and returns to kIdle. The state at the finish decides whether the file
 * goes to the block or is deleted. setState does the drawing for each step, so the timer also
 * calls it to refresh the elapsed time.
 */
#include "99_im/input/OVMessageInputView_Voice.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "99_im/voice/AudioManager.h"
#include "99_im/voice/AudioRecordView.h"
#include "99_im/voice/AudioVolumeView.h"
#include "core/NSTimer.h"
#include "foundation/StringFormat.h"
#include "hud/OVHudUtil.h"
#include "storage/NSError.h"
#include "storage/NSFileManager.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OVMessageInputView_Voice::OVMessageInputView_Voice(const CGRect& frame) : OVView(frame) {}

OVMessageInputView_Voice::~OVMessageInputView_Voice() {
    // A repeating timer would go on firing after the panel is gone if it were not invalidated
    // here.
    if (timer_) timer_->invalidate();
}

void OVMessageInputView_Voice::didInit() {
    OVView::didInit();
    const double W = bounds().size.width;
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xf8f8f8"));
    recordTipsLabel_ = New<UILabel>(CGRect());
    recordTipsLabel_->setFont(UIFont::systemFontOfSize(18));
    addSubview(recordTipsLabel_);

    recordView_ = New<AudioRecordView>(CGRect{(W - 86) / 2, 62, 86, 86});
    // The panel is the record view's delegate, so the recordView... methods below are where a
    // recording reports back.
    recordView_->setDelegate(std::static_pointer_cast<AudioRecordViewDelegate>(selfRef<OVMessageInputView_Voice>()));
    recordView_->setAccessibilityIdentifier(kRecordButtonId);
    addSubview(recordView_);

    hintLabel_ = New<UILabel>(CGRect());
    hintLabel_->setFont(UIFont::systemFontOfSize(12));
    hintLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    hintLabel_->setText(kHintText);
    hintLabel_->sizeToFit();
    hintLabel_->setCenter(CGPoint{W / 2, bounds().size.height - 25});
    addSubview(hintLabel_);

    volumeLeftView_ = New<AudioVolumeView>(CGRect{0, 0, 38, 16});
    volumeLeftView_->setType(0);
    addSubview(volumeLeftView_);
    volumeRightView_ = New<AudioVolumeView>(CGRect{0, 0, 38, 16});
    volumeRightView_->setType(1);
    addSubview(volumeRightView_);

    duration_ = 0;
    state_ = -1;
    // Gives the label its first text and position and hides the meters, which were created without
    // a place of their own.
    setState(kIdle);
}

std::string OVMessageInputView_Voice::formattedTime(int seconds) {
    // 75 seconds gives "01:15".
    return format("%02d:%02d", seconds / 60, seconds % 60);
}

// Stores the state and redraws without checking for a change, because increaseRecordTime passes
// the current state again to show a new time. It neither starts nor stops the recording or the
// timer.
void OVMessageInputView_Voice::setState(int state) {
    state_ = state;
    const double W = bounds().size.width;
    if (state == kIdle || state == kCancelling) {
        recordTipsLabel_->setText(state == kIdle ? kIdleText : kCancelText);
        recordTipsLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
        volumeLeftView_->setHidden(true);
        volumeRightView_->setHidden(true);
    } else if (state == kRecording) {
        recordTipsLabel_->setText(formattedTime(duration_));
        // The colour changes once 5 seconds or fewer are left: with a maximum of 60, second 54 is
        // still blue and second 55 is red.
        const bool early = duration_ < AudioManager::shared()->maxRecordDuration() - 5;
        recordTipsLabel_->setTextColor(UIColor_HexString::colorWithHexString(early ? "0x2faeea" : "0xDE4743"));
    }
    // Measured in the panel's width, not the label's own: sizeToFit would keep
    // the narrow "00:03" box and clip "按住说话" after a recording.
    const CGSize tipSize = recordTipsLabel_->sizeThatFits(CGSize{W, bounds().size.height});
    recordTipsLabel_->setFrame(CGRect{0, 0, std::ceil(tipSize.width), std::ceil(tipSize.height)});
    recordTipsLabel_->setCenter(CGPoint{W / 2, 20});
    // The meters are placed from the label's frame, so this part has to follow the label's layout.
    // It runs on every tick because the label's width can change with the digits.
    if (state != kRecording) return;
    const CGRect label = recordTipsLabel_->frame();
    volumeLeftView_->setHidden(false);
    volumeRightView_->setHidden(false);
    // Leaves 12 points between meter and label: a 38-point meter has its centre 19 + 12 = 31
    // points left of the label's edge.
    volumeLeftView_->setCenter(CGPoint{label.minX() - volumeLeftView_->frame().size.width / 2 - 12, label.midY()});
    volumeRightView_->setCenter(CGPoint{label.maxX() + volumeRightView_->frame().size.width / 2 + 12, label.midY()});
}

void OVMessageInputView_Voice::startTimer() {
    // Ends a count that is still running, so that two timers never raise duration_ together.
    stopTimer();
    duration_ = 0;
    Weak<OVMessageInputView_Voice> weak = selfRef<OVMessageInputView_Voice>();
    // The closure holds the panel weakly, so the timer does not keep it alive.
    timer_ = NSTimer::scheduledTimer(1, true, [weak](NSTimer&) {
        if (auto self = weak.lock()) self->increaseRecordTime();
    });
}

void OVMessageInputView_Voice::stopTimer() {
    if (timer_) timer_->invalidate();
    // isTimerRunning tests this pointer, so invalidating alone would still read as running.
    timer_ = nullptr;
}

void OVMessageInputView_Voice::increaseRecordTime() {
    // The count goes on while the finger is off the button, but the label keeps the cancel text.
    // Sliding back then shows the full elapsed time.
    ++duration_;
    if (state_ == kRecording) setState(kRecording);
}

void OVMessageInputView_Voice::recordViewRecordStarted(AudioRecordView&) {
    volumeLeftView_->clearVolume();
    volumeRightView_->clearVolume();
    // The count starts before the first display so that it reads 00:00.
    startTimer();
    setState(kRecording);
}

void OVMessageInputView_Voice::recordViewTouchStateChanged(AudioRecordView&, int touchState) {
    // A touch change outside a recording is ignored; otherwise it would show the timer label or
    // the cancel text with nothing being recorded.
    if (state_ == kIdle) return;
    // 1 means the finger has left the button and 0 that it is back on it; other values leave the
    // state as it is.
    if (touchState == 1) setState(kCancelling);
    if (touchState == 0) setState(kRecording);
}

void OVMessageInputView_Voice::recordViewVolume(AudioRecordView&, double volume) {
    volumeLeftView_->addVolume(volume);
    volumeRightView_->addVolume(volume);
}

void OVMessageInputView_Voice::recordViewRecordFinished(AudioRecordView&, const std::string& file, double duration) {
    stopTimer();
    // The state is read before the reset to kIdle below, since it alone tells a send from a
    // cancel. The length passed on is the recorder's own, not the whole seconds in duration_.
    if (state_ == kRecording) {
        if (recordSuccessfully_) recordSuccessfully_(file, duration);
    } else if (state_ == kCancelling) {
        // A cancelled recording is not handed to anyone, so its file is removed here.
        NSFileManager::defaultManager().removeItem(file);
    }
    duration_ = 0;
    setState(kIdle);
}

void OVMessageInputView_Voice::recordViewRecordErr(AudioRecordView&, const Ref<NSError>& error) {
    stopTimer();
    // An error is shown only while the finger is on the button; during a cancel the panel returns
    // to idle without a message.
    if (state_ == kRecording && error) OVHudUtil::showText(error->domain());
    duration_ = 0;
    setState(kIdle);
}
