#pragma once
// The upper block of "战绩详情": the start time, four badges of what the game
// brought (experience, coins, duration, rating; honour points, rank
// experience, duration and personal honour in the PVE modes), the hero, the
// mode, the result picture and the evaluation titles.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/OVView.h"

class OVHeroAttrImageView;
class UIImageView;
class UILabel;

class OVGainsDescView : public OVView {
public:
    static constexpr std::size_t kBadges = 4;

    // A signed badge value: "+"/"-" and the magnitude, with its pie
    // (magnitude % 100 / 100).
    struct BadgeValue {
        std::string text;
        double pie = 0;
    };
    static BadgeValue signedValue(std::int64_t value);
    // Whole minutes from start to end (digits yyyyMMddHHmm); none when either
    // cannot be read.
    static std::optional<std::int64_t> durationMinutes(std::int64_t gameTime, std::int64_t endTime);
    static bool isPveMode(std::int64_t mode) { return mode == 1116 || mode == 1117; }

    using OVView::OVView;

    // Only a game record fills the block.
    void setData(const Ref<NSObject>& data);
    // Ties the block's bottom to the evaluation square.
    void setBottomAttr();

    const Ref<UILabel>& descLabel() const { return descLabel_; }
    const Ref<UILabel>& dateLabel() const { return dateLabel_; }
    const Ref<UIImageView>& headerImg() const { return headerImg_; }
    const Ref<UILabel>& mapLabel() const { return mapLabel_; }
    const Ref<UIImageView>& resultImg() const { return resultImg_; }
    const Ref<UILabel>& judgeBackView() const { return judgeBackView_; }
    const std::array<Ref<OVHeroAttrImageView>, kBadges>& attrViewArray() const { return attrViewArray_; }

protected:
    void didInit() override;

private:
    void lookUpHero(std::int64_t heroType);

    std::uint64_t fillGeneration_ = 0;
    Ref<UIView> descView_;
    Ref<UILabel> descLabel_;
    Ref<UILabel> dateLabel_;
    Ref<UIImageView> headerImg_;
    Ref<UILabel> mapLabel_;
    Ref<UIImageView> resultImg_;
    Ref<UILabel> judgeBackView_;
    std::array<Ref<OVHeroAttrImageView>, kBadges> attrViewArray_;
};
