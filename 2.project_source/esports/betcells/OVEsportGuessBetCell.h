#pragma once
// The base of the first-generation bet cards: a white card with the bet's
// short name, a status badge in the top-left corner, an action caption on
// the right, the start or end time and the option tiles, three per row.
// Settling and ended bets mark their winning options; the owner marks the
// options the player has backed. Subclasses put their header above the bet
// and add its height to getHeight. The card runs no timer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OVBaseCell.h"
#include "uikit/NSIndexPath.h"

class OVEsportBetBaseView;
class OVEsportBetModel;
class OVEsportOrderModel;
class UIButton;
class UIImageView;
class UILabel;

class OVEsportGuessBetCell : public OVBaseCell {
public:
    // What a bet status shows: badge, caption and which time the line reads.
    struct StatusLook {
        bool known = false;  // a status of the table (-1, 0, 2, 3, 4)
        std::string badgeText;
        std::string badgeImage;
        std::string caption;  // empty: the caption is hidden
        std::string captionColor;
        std::string captionBack;
        bool startTime = false;  // the line reads the start time (status 0)
        bool timeHidden = false;  // no time line (settling, ended)
    };
    static StatusLook statusLook(std::int64_t status);

    static constexpr CGFloat kTileHeight = 30;
    static constexpr CGFloat kTileRowStep = 42;

    explicit OVEsportGuessBetCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                  std::string reuseIdentifier = "");

    // rows × 42 + 68 while settling or ended, else rows × 42 + 83; rows is
    // the option count over three, rounded up, at least one.
    static float getHeight(const Ref<OVEsportBetModel>& bet);
    static std::size_t optionRows(const Ref<OVEsportBetModel>& bet);
    // Unix seconds as "MM月dd日 HH:mm"; empty for a missing time or one
    // before 1970-01-01 00:00:01.
    static std::string timeText(const std::string& unixSeconds);
    // Width of one tile on a screen `screenWidth` wide.
    static CGFloat tileWidth(CGFloat screenWidth);

    void setupLayout() override;
    virtual void setBet(const Ref<OVEsportBetModel>& bet);
    // Paints the tiles of the options the player has backed; clears nothing.
    void setAlreadyDoBetOrder(const std::vector<Ref<OVEsportOrderModel>>& orders);

    const Ref<OVEsportBetModel>& bet() const { return bet_; }
    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UIImageView>& status() const { return status_; }
    const Ref<UILabel>& statusLabel() const { return statusLabel_; }
    const Ref<UILabel>& betNameLabel() const { return betNameLabel_; }
    const Ref<UIButton>& indicator() const { return indicator_; }
    const std::vector<Ref<OVEsportBetBaseView>>& tipLabels() const { return tipLabels_; }
    const Ref<UIView>& bottomLine() const { return bottomLine_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UIImageView>& timeImg() const { return timeImg_; }

    // The sum of the options' supporters.
    static std::int64_t peopleOf(const Ref<OVEsportBetModel>& bet);

protected:
    // "N人参与" and "总支持数额N" with the numbers in 0xcea56f, 12 points.
    void fillParticipation(const Ref<UILabel>& joinLabel, const Ref<UILabel>& amountLabel) const;
    // Puts the bet under a header ending at `line`: the badge `badgeLeft`
    // from the card's left, the (hidden) caption `captionTop` below the
    // line, the name 12 below it; the tiles and the time follow the name.
    void anchorBetBelow(const Ref<UIView>& line, CGFloat badgeLeft, CGFloat captionTop);
    // Puts the bet under a header `headerHeight` tall: the badge 2 above the
    // header's end, the name 12 below it; the caption stays beside the name.
    void placeBetBelowHeader(CGFloat headerHeight);
    // The card 10 below the row's top, 5 in from its sides, to its bottom.
    void insetCardFromTop();
    // The header's title 12 below the card's top, `detail` 3 below it.
    void stackHeadLabels(const Ref<UILabel>& title, const Ref<UILabel>& detail);
    // The stage and the start time stacked between the two logos.
    static void stackBetweenLogos(const Ref<UILabel>& stage, const Ref<UILabel>& time, const Ref<UIView>& leftLogo,
                                  const Ref<UIView>& rightLogo, const Ref<UIView>& card, CGFloat stageOffset);
    // Every tile gets the picture of an option not backed yet.
    void paintTilesNotDone();
    // Gives every tile a tap that calls betOptionTapAction with its tag.
    void attachOptionTaps();
    virtual void betOptionTapAction(NSInteger index) { (void)index; }

private:
    Ref<OVEsportBetModel> bet_;
    Ref<UIView> backView_;
    Ref<UIImageView> status_;
    Ref<UILabel> statusLabel_;
    Ref<UILabel> betNameLabel_;
    Ref<UIButton> indicator_;
    std::vector<Ref<OVEsportBetBaseView>> tipLabels_;
    Ref<UIView> bottomLine_;
    Ref<UILabel> timeLabel_;
    Ref<UIImageView> timeImg_;
};
