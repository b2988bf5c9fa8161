#pragma once
// The lower block of "战绩详情": the items of the game (the heroes sent out in
// the PVE modes) over a four-column table of counters and kill titles.
#include <array>
#include <cstdint>
#include <string>

#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVGainsDetailView : public OVView {
public:
    static constexpr std::size_t kSlots = 6;

    using OVView::OVView;

    // Only a game record fills the block.
    void setData(const Ref<NSObject>& data);
    // Ties the block's bottom 10 below the table.
    void setBottomAttr();

    const Ref<UILabel>& titleLable() const { return titleLable_; }
    const std::array<Ref<UIImageView>, kSlots>& equitpImgs() const { return equitpImgs_; }
    const std::array<Ref<UILabel>, kSlots>& leftTitleLabels() const { return leftTitleLabels_; }
    const std::array<Ref<UILabel>, kSlots>& rightTitleLabels() const { return rightTitleLabels_; }
    const std::array<Ref<UILabel>, kSlots>& leftInfoLabels() const { return leftInfoLabels_; }
    const std::array<Ref<UILabel>, kSlots>& rightInfoLabels() const { return rightInfoLabels_; }

protected:
    void didInit() override;

private:
    void adjustLayoutMwcy();
    void lookUpIcons(const std::vector<std::int64_t>& codes, bool heroes);

    std::uint64_t fillGeneration_ = 0;
    double heroSide_ = 80;
    Ref<UIView> titleView_;
    Ref<UILabel> titleLable_;
    Ref<UIView> iconRow_;
    std::array<Ref<UIImageView>, kSlots> equitpImgs_;
    std::array<Ref<UILabel>, kSlots> leftTitleLabels_;
    std::array<Ref<UILabel>, kSlots> rightTitleLabels_;
    std::array<Ref<UILabel>, kSlots> leftInfoLabels_;
    std::array<Ref<UILabel>, kSlots> rightInfoLabels_;
    Ref<UIView> contentView_;
};
