#pragma once
// One mode row of the records page: badge, mode name, rating ("等级分 …") with
// up to three lit stars, or the average battle power of the PVE mode; mode
// 1106 adds its opening hours and entry condition.
#include <array>
#include <cstdint>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVPersonalGameModelItemCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    void setupLayout() override;

    std::int64_t gameMode() const { return gameMode_; }
    // Known codes set the name and badge; any other code is only stored.
    void setGameMode(std::int64_t mode);
    std::int64_t gameRank() const { return gameRank_; }
    // After setGameMode: the rating (or the battle power of 1116).
    void setGameRank(std::int64_t rank);

    void setStarLightNum(std::int64_t count);
    void setStarHiden(bool hidden);
    void setTipHidden(bool hidden);

    const Ref<UIImageView>& logo() const { return logo_; }
    const Ref<UILabel>& mode() const { return mode_; }
    const Ref<UILabel>& level() const { return level_; }
    const Ref<UIImageView>& arrow() const { return arrow_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UILabel>& tipLabel2() const { return tipLabel2_; }
    const std::array<Ref<UIImageView>, 3>& stars() const { return stars_; }

private:
    std::int64_t gameMode_ = 0;
    std::int64_t gameRank_ = 0;
    Ref<UIImageView> logo_;
    Ref<UILabel> mode_;
    Ref<UILabel> level_;
    Ref<UIImageView> arrow_;
    Ref<UILabel> tipLabel_;
    Ref<UILabel> tipLabel2_;
    std::array<Ref<UIImageView>, 3> stars_;
};
