#pragma once
// A role's totals: the tier badge (or the PVE military rank) with a line
// under it, the games played and won with a bar filled to the share won,
// and the heroes killed and assists.
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"

class NSAttributedString;
class OVGameAllGainsCountView;
class UIImageView;
class UILabel;
class UIView;

class OVGameAllGainsCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    void setupLayout() override;
    // A role profile or a mode's score entry; anything else changes nothing.
    void setProfileData(const Ref<NSObject>& data);
    // "等级分:<rating>" and the tier badge.
    void setProfileLevel(std::int64_t rating);
    // "军衔: <name>" and the rank's icon from the PVE rank table.
    void setRankLevel(std::int64_t rankCode);

    Ref<NSAttributedString> setTotalTextNum(std::int64_t games) const;
    Ref<NSAttributedString> setWinTextNum(std::int64_t wins) const;
    Ref<NSAttributedString> buildAttributeStr(const std::string& prefix, const std::string& number,
                                              const std::string& suffix) const;
    static std::int64_t getRank(std::int64_t rating);
    static double barWidthForDevice(unsigned deviceClass);
    // The fill of the win bar: wins within 0..games over the games, 0 for no games.
    static double fillWidth(double barWidth, std::int64_t wins, std::int64_t games);

    const Ref<UIImageView>& logo() const { return logo_; }
    const Ref<UILabel>& levelLabel() const { return levelLabel_; }
    const Ref<UILabel>& totalLabel() const { return totalLabel_; }
    const Ref<UILabel>& winLabel() const { return winLabel_; }
    const Ref<UIImageView>& freProgess() const { return freProgess_; }
    const Ref<OVGameAllGainsCountView>& killView() const { return killView_; }
    const Ref<OVGameAllGainsCountView>& assistView() const { return assistView_; }

protected:
    void didInit() override;

private:
    void fillTotals(std::int64_t games, std::int64_t wins, std::int64_t kills, std::int64_t assists);

    double barWidth_ = 180;
    double fontSize_ = 16;
    Ref<UIImageView> logo_;
    Ref<UILabel> levelLabel_;
    Ref<UILabel> totalLabel_;
    Ref<UILabel> winLabel_;
    Ref<UIImageView> backProgess_;
    Ref<UIImageView> freProgess_;
    Ref<UIView> line_;
    Ref<OVGameAllGainsCountView> killView_;
    Ref<OVGameAllGainsCountView> assistView_;
};
