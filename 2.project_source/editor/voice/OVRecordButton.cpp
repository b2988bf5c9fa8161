/*
 * Turns touches on a press-and-hold button into calls on the shared audio recorder and reports the
 * outcome to a delegate. Touch down starts recording and a repeating timer that passes on the
 * elapsed time; lifting inside delivers the clip, lifting outside deletes it. Dragging in or out
 * only informs the delegate, while recording continues. The delegate is looked up again for each
 * report and skipped when absent.
 */
#include "editor/voice/OVRecordButton.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "99_im/voice/OVAudioRecorder.h"
#include "core/NSTimer.h"
#include "editor/voice/OVRecordButtonDelegate.h"
#include "storage/NSError.h"
#include "uikit/UIAlertView.h"

OVRecordButton::OVRecordButton(const CGRect& frame) : UIButton(frame) {}

void OVRecordButton::didInit() {
    UIButton::didInit();
    auto self = selfRef<OVRecordButton>();
    // Each handler holds the button weakly, since the button keeps its own handlers and a strong
    // capture would keep it alive forever. The strong self in this helper lasts only until
    // didInit() returns.
    auto on = [this, self](UIControlEvents events, void (OVRecordButton::*action)()) {
        Weak<OVRecordButton> weak = self;
        addTarget(self, [weak, action](UIControl&, UIEvent*) {
            if (auto button = weak.lock()) ((*button).*action)();
        }, events);
    };
    on(UIControlEventTouchDown, &OVRecordButton::startRecord);
    // This event is also sent by code, when the recorder stops itself or the panel ends a
    // recording, so stopRecord() does not always follow a real lift.
    on(UIControlEventTouchUpInside, &OVRecordButton::stopRecord);
    on(UIControlEventTouchDragInside, &OVRecordButton::reverseToRecord);
    on(UIControlEventTouchDragOutside, &OVRecordButton::prepareForCancel);
    on(UIControlEventTouchUpOutside, &OVRecordButton::cancelRecord);
}

void OVRecordButton::setButtonStateWithRecording() {
    setBackgroundColor(UIColor_HexString::colorWithHexString("D6D7DC"));
    setTitle("松开 结束", UIControlStateNormal);
}

void OVRecordButton::setButtonStateWithNormal() {
    setBackgroundColor(UIColor_HexString::colorWithHexString("F7F7F7"));
    setTitle("按住 说话", UIControlStateNormal);
}

void OVRecordButton::showStartFailure(const std::string& message) {
    New<UIAlertView>("", message, Weak<UIAlertViewDelegate>(), NSBundle_Orvyn::ovLocalizedString("confirm"),
                     std::vector<std::string>{})
        ->show();
}

// On failure an alert is shown and the method returns before the timer starts, so the delegate
// hears of no beginRecord().
void OVRecordButton::startRecord() {
    Ref<NSError> error;
    const bool started = OVAudioRecorder::sharedInstance()->recordWithError(&error);
    if (error || !started) {
        if (!error) {
            showStartFailure("录音失败");
        } else if (error->domain() != OVAudioRecorder::kErrorDomain) {
            showStartFailure(error->localizedDescription());
        } else if (error->code() == OVAudioRecorder::kNoMicrophone) {
            showStartFailure("找不到麦克风");
        } else if (error->code() == OVAudioRecorder::kNotAllowed) {
            showStartFailure("没有权限访问您的麦克风");
        } else if (error->code() == OVAudioRecorder::kAlreadyRecording) {
            showStartFailure("正在录音中");
        } else {
            showStartFailure(error->localizedDescription());
        }
        return;
    }
    if (!meterTimer_) {
        Weak<OVRecordButton> weak = selfRef<OVRecordButton>();
        meterTimer_ = NSTimer::scheduledTimer(kMeterInterval, true, [weak](NSTimer&) {
            if (auto button = weak.lock()) button->updateMeter();
        });
    }
    if (auto d = delegate()) d->beginRecord(*this);
    setHighlighted(true);
}

void OVRecordButton::updateMeter() {
    auto recorder = OVAudioRecorder::sharedInstance();
    if (recorder->isRecording()) {
        if (auto d = delegate()) d->recordButton(*this, recorder->currentTime());
    } else if (recorder->readyToDeliver()) {
        // The recorder stopped itself at its maximum: hand the clip over now
        // instead of waiting for a lift that would find nothing recording.
        sendActionsForControlEvents(UIControlEventTouchUpInside);
    }
}

void OVRecordButton::stopRecord() {
    // Holds a reference until this method returns, so a delegate that lets go of the button during
    // the callback cannot destroy it before setHighlighted() runs.
    auto keep = selfRef<OVRecordButton>();
    OVAudioRecorder::sharedInstance()->stopRecordWithCompletion(
        [this](bool success, std::optional<double> length, const std::string& path) {
            if (success) {
                if (auto d = delegate()) d->endRecord(*this, path, length.value_or(0));
                shutRecorder();
            } else if (length && static_cast<long long>(*length) == 0) {
                shutRecorder();
                if (auto d = delegate()) d->tooShortRecord(*this);
            }
        });
    setHighlighted(false);
}

// The delegate is told directly, without waiting on the result of the deletion, which is ignored.
void OVRecordButton::cancelRecord() {
    OVAudioRecorder::sharedInstance()->deleteRecordWithCompletion([this](bool) { shutRecorder(); });
    setHighlighted(false);
    if (auto d = delegate()) d->cancelRecord(*this);
}

// Sets the highlight again so the button keeps its pressed look while the finger is outside.
void OVRecordButton::prepareForCancel() {
    setHighlighted(true);
    if (auto d = delegate()) d->prepareForCancelRecord(*this);
}

void OVRecordButton::reverseToRecord() {
    setHighlighted(true);
    if (auto d = delegate()) d->reverseRecord(*this);
}

// Drops the timer so that the next startRecord() creates a new one, and stops the recorder only if
// it is still running. A repeated call finds neither and does nothing.
void OVRecordButton::shutRecorder() {
    if (meterTimer_) {
        meterTimer_->invalidate();
        meterTimer_.reset();
    }
    auto recorder = OVAudioRecorder::sharedInstance();
    if (recorder->isRecording()) recorder->stop();
}
