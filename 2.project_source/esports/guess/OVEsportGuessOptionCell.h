#pragma once
// One bet under an expanded match of the guess home: the two options' odds,
// the short name as a pill, under it a countdown to the match start on the
// network clock (or "已结束"), a victory mark beside the winning option of a
// settled bet and the arrow of the tap that opens the bet detail.
//
// A match not started runs a repeating timer on the main run loop: once an
// hour while the start is one to seven days away, once a second within the
// last day; the running timer follows that period. The row reports the start
// once through matchDidStart, also when a missed tick lands after it, and
// counts again when the network clock is corrected. A row that goes away
// stops its timer.
#include <functional>
#include <string>

#include "base/OVBaseCell.h"

class NSTimer;
class OVEsportBetModel;
class OVEsportMatchModel;
class UIImageView;
class UILabel;

class OVEsportGuessOptionCell : public OVBaseCell {
public:
    static constexpr double kHeight = 52;
    // animationWithType: fade in, and drop the animations.
    static constexpr unsigned kAnimationFadeIn = 3;
    static constexpr unsigned kAnimationRemove = 4;

    using OVBaseCell::OVBaseCell;
    ~OVEsportGuessOptionCell() override;

    void setupLayout() override;
    void displayInfoWithBetModel(const Ref<OVEsportBetModel>& bet, const Ref<OVEsportMatchModel>& match);
    void animationWithType(unsigned type);
    // One countdown step.
    void updateTime();

    // The running countdown timer, made (and scheduled) when none runs.
    Ref<NSTimer> timer();
    // Null while no countdown runs.
    Ref<NSTimer> runningTimer() const { return timer_; }
    float timerInterval() const { return timerInterval_; }

    std::function<void()> matchDidStart;

    const Ref<UILabel>& leftOdd();
    const Ref<UILabel>& leftDes();
    const Ref<UILabel>& timeLabel();
    const Ref<UILabel>& betName();
    const Ref<UILabel>& rightOdd();
    const Ref<UILabel>& rightDes();
    const Ref<UIImageView>& indicator();
    const Ref<UIImageView>& tipView();
    const Ref<OVEsportBetModel>& bet() const { return bet_; }
    const Ref<OVEsportMatchModel>& match() const { return match_; }
    // Which side the victory mark is on: -1 hidden, 0 left, 1 right.
    int victorySide() const { return victorySide_; }

private:
    void stopTimer();
    void clockCorrected();
    void placeVictoryMark(int side);

    Ref<UILabel> leftOdd_;
    Ref<UILabel> leftDes_;
    Ref<UILabel> timeLabel_;
    Ref<UILabel> betName_;
    Ref<UILabel> rightOdd_;
    Ref<UILabel> rightDes_;
    Ref<UIImageView> indicator_;
    Ref<UIImageView> tipView_;
    Ref<NSTimer> timer_;
    float timerInterval_ = 1;
    Ref<OVEsportBetModel> bet_;
    Ref<OVEsportMatchModel> match_;
    int victorySide_ = -1;
    // A step of this match found the start still ahead: a later step that
    // finds it passed reports it.
    bool sawStartAhead_ = false;
    bool observingClock_ = false;
};
