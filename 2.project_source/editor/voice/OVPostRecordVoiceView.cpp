/*
 * Runs a two-faced panel for one voice clip: a recording face and a playback face fill the same
 * bounds, and at most one is visible. The record button reports through its delegate calls; an
 * accepted clip arrives in endRecord(), which stores path and length and swaps to the playback
 * face. Playback goes through the shared audio player, while a repeating timer copies its position
 * into the ring and the time label. Confirming a new recording stops the player, deletes the file
 * and swaps back. didInit() must have built the subviews before any other method runs, because
 * they are used without null checks.
 */
#include "editor/voice/OVPostRecordVoiceView.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/voice/OVAudioPlayer.h"
#include "core/NSNotificationCenter.h"
#include "core/NSTimer.h"
#include "editor/voice/OVRecordButton.h"
#include "hud/OVHudUtil.h"
#include "uikit/CircularProgressView.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
// The ring is 90 wide and the button 84.5, both centred on the same point, so (90 - 84.5) / 2 =
// 2.75 points of ring show around the button.
constexpr CGFloat kVoiceRingSide = 90;
constexpr CGFloat kVoiceButtonSide = 84.5;
constexpr CGFloat kVoiceLabelHeight = 17;
constexpr const char* kVoiceIdleTip = "长按开始录音";
constexpr const char* kVoicePlayTip = "点击播放";

Ref<UILabel> makeVoiceLabel(const char* hex) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(14));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    return label;
}

Ref<CircularProgressView> makeVoiceRing() {
    return New<CircularProgressView>(CGRect{0, 0, kVoiceRingSide, kVoiceRingSide},
                                     UIColor_HexString::colorWithHexString("0x999999"),
                                     UIColor_HexString::colorWithHexString("0x2980b1"));
}
}  // namespace

OVPostRecordVoiceView::OVPostRecordVoiceView(const CGRect& frame) : OVView(frame) {}

// An invalidated timer stops firing; without this a repeating timer would go on ticking after the
// view is gone, with a weak reference that no longer locks.
OVPostRecordVoiceView::~OVPostRecordVoiceView() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (playTime_) playTime_->invalidate();
}

// Fractions are cut off, not rounded: 75.9 becomes 75 and prints "01:15". Negative values and NaN
// fail the comparison and print "00:00". Minutes are not wrapped into hours, so 6000 s prints
// "100:00".
std::string OVPostRecordVoiceView::convertTimeIntervalToStandardFormat(double seconds) {
    const long long n = seconds > 0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", n / 60, n % 60);
    return text;
}

// Button actions capture the view weakly: the view owns the buttons, so a strong capture in their
// handlers would form a cycle and keep the view alive.
void OVPostRecordVoiceView::didInit() {
    OVView::didInit();
    auto self = selfRef<OVPostRecordVoiceView>();
    Weak<OVPostRecordVoiceView> weak = self;
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xf0f0f2"));

    recordContentView_ = New<UIView>(bounds());
    recordProgressView_ = makeVoiceRing();
    recordButton_ = New<OVRecordButton>(CGRect{0, 0, kVoiceButtonSide, kVoiceButtonSide});
    const auto background = UIImage_Orvyn::ovImageNamed("post_more_voice_record_bg");
    recordButton_->setBackgroundImage(background, UIControlStateNormal);
    recordButton_->setBackgroundImage(background, UIControlStateHighlighted);
    recordButton_->setImage(UIImage_Orvyn::ovImageNamed("post_more_voice_record"), UIControlStateNormal);
    recordButton_->setImage(UIImage_Orvyn::ovImageNamed("post_more_voice_recording"), UIControlStateHighlighted);
    recordButton_->setAccessibilityIdentifier("postVoiceRecord");
    // This link brings every recording event back to the view; the button itself handles the
    // touches and the recorder.
    recordButton_->setDelegate(Weak<OVRecordButtonDelegate>(self));
    recordButton_->setHudShowView(self);
    labelTip_ = makeVoiceLabel("0x666666");
    labelTime_ = makeVoiceLabel("0x999999");
    recordContentView_->addSubview(recordProgressView_);
    recordContentView_->addSubview(recordButton_);
    recordContentView_->addSubview(labelTip_);
    recordContentView_->addSubview(labelTime_);

    playContentView_ = New<UIView>(bounds());
    recordAginButton_ = New<UIButton>(CGRect{0, 0, 104.5, 33});
    recordAginButton_->setImage(UIImage_Orvyn::ovImageNamed("post_more_voice_reRecord"), UIControlStateNormal);
    recordAginButton_->setAccessibilityLabel("重新录制");
    recordAginButton_->addTarget(self, [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->shouldRerecordAudio();
    }, UIControlEventTouchUpInside);
    playProgressView_ = makeVoiceRing();
    playButton_ = New<UIButton>(CGRect{0, 0, kVoiceButtonSide, kVoiceButtonSide});
    playButton_->setBackgroundImage(background, UIControlStateNormal);
    playButton_->setImage(UIImage_Orvyn::ovImageNamed("post_more_play"), UIControlStateNormal);
    playButton_->setAccessibilityLabel("播放");
    playButton_->addTarget(self, [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->playAudio();
    }, UIControlEventTouchUpInside);
    labelPlayTip_ = makeVoiceLabel("0x666666");
    labelPlayTip_->setText(kVoicePlayTip);
    labelPlayTime_ = makeVoiceLabel("0x333333");
    // The re-record button goes in before the ring and the play button, so those two lie in front
    // of it where the frames overlap.
    playContentView_->addSubview(recordAginButton_);
    playContentView_->addSubview(playProgressView_);
    playContentView_->addSubview(playButton_);
    playContentView_->addSubview(labelPlayTip_);
    playContentView_->addSubview(labelPlayTime_);
    // The panel starts on the recording face; endRecord() is what reveals this one.
    playContentView_->setHidden(true);

    addSubview(recordContentView_);
    addSubview(playContentView_);
    resetRecordContentView();
    layoutSubviews();
}

// Everything is placed from the centre of the bounds, and both faces get identical positions, so
// ring, button and labels do not jump when the faces swap.
void OVPostRecordVoiceView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGRect b = bounds();
    const CGFloat cx = b.width() / 2;
    const CGFloat cy = b.height() / 2;
    const CGRect ring{cx - kVoiceRingSide / 2, cy - kVoiceRingSide / 2, kVoiceRingSide, kVoiceRingSide};
    const CGRect button{cx - kVoiceButtonSide / 2, cy - kVoiceButtonSide / 2, kVoiceButtonSide, kVoiceButtonSide};
    // 20 points of margin on each side; the clamp keeps the width from going negative when the
    // view is narrower than 40, as with an empty frame.
    const CGFloat labelWidth = std::max<CGFloat>(0, b.width() - 40);
    for (const auto& face : {recordContentView_, playContentView_}) face->setFrame(b);
    recordProgressView_->setFrame(ring);
    recordButton_->setFrame(button);
    playProgressView_->setFrame(ring);
    playButton_->setFrame(button);
    // The button's bottom edge ends 2 points below the ring's, and its left edge starts 2 points
    // right of the centre. In a view 215 high the ring ends at 152.5, so this button spans 121.5
    // to 154.5.
    recordAginButton_->setFrame(CGRect{cx + 2, ring.maxY() + 2 - 33, 104.5, 33});
    for (const auto& tip : {labelTip_, labelPlayTip_}) {
        tip->setFrame(CGRect{20, button.maxY() + 15, labelWidth, kVoiceLabelHeight});
    }
    for (const auto& time : {labelTime_, labelPlayTime_}) {
        time->setFrame(CGRect{20, button.minY() - 15 - kVoiceLabelHeight, labelWidth, kVoiceLabelHeight});
    }
}

// A stored path alone is not enough, the file must still be on disk. The error_code overload
// reports a failed lookup as false instead of throwing.
bool OVPostRecordVoiceView::hasVoice() const {
    std::error_code ec;
    return !recordPath_.empty() && std::filesystem::exists(recordPath_, ec);
}

void OVPostRecordVoiceView::resetRecordContentView() {
    labelTime_->setText("");
    labelTip_->setText(kVoiceIdleTip);
    recordProgressView_->setProgress(0);
    recordProgressView_->setHidden(true);
}

void OVPostRecordVoiceView::changeToRecordContentView() {
    playContentView_->setHidden(true);
    recordContentView_->setHidden(false);
    resetRecordContentView();
}

// Ends a recording by sending the button the same event as a finger lifted inside it, so the clip
// takes the usual path through OVRecordButton::stopRecord(). When the playback face is showing
// there is nothing to end and no event is sent.
void OVPostRecordVoiceView::stopRecordVoice() {
    if (recordContentView_->isHidden()) return;
    recordButton_->sendActionsForControlEvents(UIControlEventTouchUpInside);
}

void OVPostRecordVoiceView::beginRecord(OVRecordButton&) {
    labelTip_->setText("松开完成录音");
    recordProgressView_->setHidden(false);
}

// Arrives on each meter tick while recording. The ring shows the share of the limit: 30 s of 120
// gives 0.25. The limit is strict, so the stop comes with the first tick that reports more than
// 120 s.
void OVPostRecordVoiceView::recordButton(OVRecordButton&, double recordTime) {
    labelTime_->setText(convertTimeIntervalToStandardFormat(recordTime));
    recordProgressView_->setProgress(recordTime / kMaxRecordSeconds);
    if (recordTime > kMaxRecordSeconds) stopRecordVoice();
}

// Path and length are stored before recordPathChanged runs, so a listener that asks hasVoice() or
// recordLong() sees the new clip. The hook may be unset, and calling an empty std::function would
// throw.
void OVPostRecordVoiceView::endRecord(OVRecordButton&, const std::string& resourcePath, double recordTime) {
    resetRecordContentView();
    recordPath_ = resourcePath;
    recordLong_ = recordTime;
    playContentView_->setHidden(false);
    recordContentView_->setHidden(true);
    labelPlayTime_->setText(convertTimeIntervalToStandardFormat(recordTime));
    if (recordPathChanged) recordPathChanged();
}

void OVPostRecordVoiceView::tooShortRecord(OVRecordButton&) {
    OVHudUtil::showText("录音时间太短");
    resetRecordContentView();
}

void OVPostRecordVoiceView::cancelRecord(OVRecordButton&) {
    resetRecordContentView();
}

// Acts as a toggle: a second tap during playback stops it. If the player refuses the file, the
// method returns before the timer, the delegate or the flag is touched, so the face stays as it
// was.
void OVPostRecordVoiceView::playAudio() {
    if (hasBeginPlay_) {
        stopPlayVoice();
        return;
    }
    auto player = OVAudioPlayer::sharedInstance();
    if (!player->setURL(recordPath_)) {
        OVHudUtil::showText("播放录音失败");
        return;
    }
    if (!playTime_) {
        Weak<OVPostRecordVoiceView> weak = selfRef<OVPostRecordVoiceView>();
        playTime_ = NSTimer::scheduledTimer(kPlayTickInterval, true, [weak](NSTimer&) {
            if (auto view = weak.lock()) view->updateProgress();
        });
    }
    // Set before play(), so this view is already the listener when playback starts.
    player->setDelegate(Weak<OVAudioPlayerDelegate>(selfRef<OVPostRecordVoiceView>()));
    player->play();
    hasBeginPlay_ = true;
    playButton_->setImage(UIImage_Orvyn::ovImageNamed("post_more_stop"), UIControlStateNormal);
    labelPlayTip_->setText("点击停止");
}

// The duration check also prevents a division by zero. The label counts down from the recorded
// length: with 10.4 s recorded and 4 s played it shows "00:06", and a position beyond the recorded
// length shows "00:00".
void OVPostRecordVoiceView::updateProgress() {
    auto player = OVAudioPlayer::sharedInstance();
    if (!player->isPlaying() || player->duration() <= 0) return;
    playProgressView_->setProgress(player->currentTime() / player->duration());
    labelPlayTime_->setText(convertTimeIntervalToStandardFormat(recordLong_ - player->currentTime()));
}

// Resetting the reference matters as much as invalidating: playAudio() creates a timer only when
// none is held. Calling this without a timer does nothing.
void OVPostRecordVoiceView::dropPlayTimer() {
    if (!playTime_) return;
    playTime_->invalidate();
    playTime_.reset();
}

// Also clears hasBeginPlay_, so the next tap on the button starts playback instead of stopping it.
// The label returns to the full recorded length.
void OVPostRecordVoiceView::showStoppedPlayFace() {
    playProgressView_->setProgress(0);
    hasBeginPlay_ = false;
    playButton_->setImage(UIImage_Orvyn::ovImageNamed("post_more_play"), UIControlStateNormal);
    labelPlayTip_->setText(kVoicePlayTip);
    labelPlayTime_->setText(convertTimeIntervalToStandardFormat(recordLong_));
}

void OVPostRecordVoiceView::stopPlayVoice() {
    if (!hasBeginPlay_) return;
    dropPlayTimer();
    auto player = OVAudioPlayer::sharedInstance();
    player->stop();
    // The player is shared, so staying its delegate would bring this view events from clips played
    // elsewhere.
    player->setDelegate({});
    showStoppedPlayFace();
}

// The clip ran out by itself, so unlike stopPlayVoice() this sends no stop() to the player. The
// success flag is ignored: the face resets either way.
void OVPostRecordVoiceView::audioPlayerDidFinishPlaying(OVAudioPlayer& player, bool) {
    dropPlayTimer();
    showStoppedPlayFace();
    player.setDelegate({});
}

// Going through stopPlayVoice() also drops the timer and the delegate; playback does not resume by
// itself.
void OVPostRecordVoiceView::audioPlayerDidBeginInterruption(OVAudioPlayer&) {
    // The player has already stopped for the interruption; only the face follows.
    stopPlayVoice();
}

void OVPostRecordVoiceView::manualDealPalyRelease() {
    dropPlayTimer();
    OVAudioPlayer::sharedInstance()->stop();
}

// Nothing changes until index 0 is chosen in the sheet; any other choice keeps the clip. The view
// is held weakly because it may be gone by the time the sheet is answered.
void OVPostRecordVoiceView::shouldRerecordAudio() {
    Weak<OVPostRecordVoiceView> weak = selfRef<OVPostRecordVoiceView>();
    TapBlockDelegate::showActionSheet(selfRef<UIView>(), "", "取消", "重新录音", {}, [weak](std::size_t index) {
        auto view = weak.lock();
        if (!view || index != 0) return;
        view->stopPlayVoice();
        // stopPlayVoice() returns early when this view is not playing, so the player is stopped
        // here in any case before its file is removed.
        OVAudioPlayer::sharedInstance()->stop();
        std::error_code ignored;
        // A failed removal is ignored, and the path is cleared regardless, so hasVoice() turns
        // false even if the file remains.
        std::filesystem::remove(view->recordPath_, ignored);
        view->recordPath_.clear();
        view->changeToRecordContentView();
        if (view->recordPathChanged) view->recordPathChanged();
    });
}
