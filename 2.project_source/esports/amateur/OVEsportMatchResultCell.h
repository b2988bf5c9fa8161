#pragma once
// One reward of a match: the rank, the team that won it (logo and name) and
// the prize. A reward naming no team shows "rank奖励：" and the prize alone.
#include <functional>
#include <string>

#include "base/OVBaseCell.h"
#include "core/Value.h"

class UIImageView;
class UILabel;

class OVEsportMatchResultCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchResultCell"; }
    static float cellHeightWithReward(const Value& reward);
    // The two texts the row shows for a reward: rank and prize.
    static std::string rankText(const Value& reward);
    static std::string prizeText(const Value& reward);

    void showReward(const Value& reward);
    const Value& reward() const { return reward_; }
    std::function<void(const Value&)> clanClick;
    void setClanClick(std::function<void(const Value&)> block) { clanClick = std::move(block); }
    void avatarClick();

    const Ref<UILabel>& rankLabel() const { return rankLabel_; }
    const Ref<UIImageView>& teamLogoImageView() const { return teamLogoImageView_; }
    const Ref<UILabel>& teamNameLabel() const { return teamNameLabel_; }
    const Ref<UILabel>& goodLabel() const { return goodLabel_; }

    void setupLayout() override;

private:
    Value reward_;
    Ref<UILabel> rankLabel_;
    Ref<UIImageView> teamLogoImageView_;
    Ref<UILabel> teamNameLabel_;
    Ref<UILabel> goodLabel_;
    Ref<UIImageView> divider_;
};
