#pragma once
// The dark top panel of a bet's page: title with a state badge, the two teams
// with logos, odds and "竞猜" buttons before the start or the score after it,
// each side's share of participants with a split bar, a countdown to the
// start on the network clock and the watch button. A hot bet shows only the
// title, badge, countdown and a participation line. It owns no data and asks
// nothing: the page hands it the bet after every load, and it reports taps to
// its delegate.
//
// The countdown ticks every second within the last day and hourly beyond it
// ("%zd天后"); "一周后" from eight days on, where it waits for the network
// clock to be corrected. A correction of the clock redraws the countdown at
// once and re-arms its timer for the new distance. The page starts it with
// fireTimer and stops it with validateTimer; the start is reported once.
#include <cstdint>
#include <string>

#include "base/OVView.h"

class NSTimer;
class OVEsportBetModel;
class OVPercentView;
class UIButton;
class UIImageView;
class UILabel;
class esportGuessDetailRevesionHeaderDelegate;

class OVEsportGuessDetailRevesionHeader : public OVView {
public:
    OVEsportGuessDetailRevesionHeader();
    ~OVEsportGuessDetailRevesionHeader() override;

    Ref<esportGuessDetailRevesionHeaderDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<esportGuessDetailRevesionHeaderDelegate> delegate) { delegate_ = std::move(delegate); }
    const Ref<OVEsportBetModel>& bet() const { return bet_; }
    Ref<NSTimer> timer() const { return timer_.lock(); }
    double timerInterval() const { return timerInterval_; }

    void displayInfoWithBetInfo(const Ref<OVEsportBetModel>& bet, bool isHot);
    // Starts the countdown and ticks once now; it counts (and follows clock
    // corrections) until validateTimer.
    void fireTimer();
    void validateTimer();
    void updateTime();

    // What the countdown shows `seconds` before the start: nothing once past
    // or within the last second (the start), "hh : mm : ss" within the last
    // day (ticking each second), "N天后" up to seven days (hourly, and at the
    // next change of N), "一周后" beyond (no ticking).
    struct Countdown {
        enum class Phase { Past, Start, Seconds, Days, Week };
        Phase phase = Phase::Past;
        std::string text;
        double interval = 0;    // the timer's period
        double nextChange = 0;  // seconds to the next change of the text
    };
    static Countdown countdownFor(double seconds);
    // The split bar's value for L and R participants (held within 5 and 95;
    // 50 without any).
    static double splitPercentage(std::int64_t left, std::int64_t right);

    void leftBetClick();
    void rightBetClick();
    void leftTeamIconTap();
    void rightTeamIconTap();
    void watchVideoAction();
    void customBack();

    const Ref<UIImageView>& bgView() const { return bgView_; }
    const Ref<UIView>& middleSubView() const { return middleSubView_; }
    const Ref<UIButton>& backBtn() const { return backBtn_; }
    const Ref<UILabel>& gameLabel() const { return gameLabel_; }
    const Ref<UIImageView>& statusImg() const { return statusImg_; }
    const Ref<UIImageView>& leftTeamIcon() const { return leftTeamIcon_; }
    const Ref<UIImageView>& rightTeamIcon() const { return rightTeamIcon_; }
    const Ref<UILabel>& leftTeamName() const { return leftTeamName_; }
    const Ref<UILabel>& rightTeamName() const { return rightTeamName_; }
    const Ref<UILabel>& leftOdd() const { return leftOdd_; }
    const Ref<UILabel>& rightOdd() const { return rightOdd_; }
    const Ref<UIButton>& leftBet() const { return leftBet_; }
    const Ref<UIButton>& rightBet() const { return rightBet_; }
    const Ref<UILabel>& leftPeople() const { return leftPeople_; }
    const Ref<UILabel>& rightPeople() const { return rightPeople_; }
    const Ref<OVPercentView>& percentView() const { return percentView_; }
    const Ref<UIView>& watchView() const { return watchView_; }
    const Ref<UILabel>& watchLabel() const { return watchLabel_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UILabel>& totalInfo() const { return totalInfo_; }

protected:
    void didInit() override;

private:
    void buildViews();
    // The countdown above the participation line, or beside it for a hot bet.
    void placeCountdown(bool isHot);
    void showSplit();
    void showOddsOrScore();
    void showStateAndWatch(bool isHot);
    void startTimer(double interval);
    std::int64_t matchState() const;
    double startSeconds() const;

    Weak<esportGuessDetailRevesionHeaderDelegate> delegate_;
    Ref<OVEsportBetModel> bet_;
    Weak<NSTimer> timer_;
    double timerInterval_ = 1.0;
    bool startReported_ = false;
    bool counting_ = false;  // a tick saw the start ahead since the last display
    bool active_ = false;    // between fireTimer and validateTimer
    Ref<UIImageView> bgView_;
    Ref<UIView> middleSubView_;
    Ref<UIButton> backBtn_;
    Ref<UILabel> gameLabel_;
    Ref<UIImageView> statusImg_;
    Ref<UIImageView> leftTeamIcon_, rightTeamIcon_;
    Ref<UILabel> leftTeamName_, rightTeamName_, leftOdd_, rightOdd_;
    Ref<UIView> middleView_;
    Ref<UIButton> leftBet_, rightBet_;
    Ref<UILabel> leftPeople_, rightPeople_;
    Ref<OVPercentView> percentView_;
    Ref<UIView> watchView_;
    Ref<UIImageView> watchImg_;
    Ref<UIView> watchMiddl_;
    Ref<UILabel> watchLabel_;
    Ref<UILabel> timeLabel_;
    Ref<UILabel> totalInfo_;
};
