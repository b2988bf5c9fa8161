#pragma once
// The reward row of a military rank: its bar picture, the badge with the
// rank picture inside, and two reward pictures, shown by the reward bits.
#include <cstdint>

#include "base/OVBaseCell.h"

class UIImageView;

class OVGameRaidHonorRewardCell : public OVBaseCell {
public:
    static constexpr std::int64_t kBadgeBit = 4;
    static constexpr std::int64_t kFirstRewardBit = 2;
    static constexpr std::int64_t kSecondRewardBit = 1;

    explicit OVGameRaidHonorRewardCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                       std::string reuseIdentifier = "")
        : OVBaseCell(style, std::move(reuseIdentifier)) {}

    void setupLayout() override;
    // Bit 4 the badge, 2 the first reward, 1 the second; higher bits ignored.
    void setReward(std::int64_t reward);

    const Ref<UIImageView>& leftImgView() const { return leftImgView_; }
    const Ref<UIImageView>& centerImgView() const { return centerImgView_; }
    const Ref<UIImageView>& honorImgView() const { return honorImgView_; }
    const Ref<UIImageView>& rightImgView() const { return rightImgView_; }
    const Ref<UIImageView>& right1ImgView() const { return right1ImgView_; }

private:
    Ref<UIImageView> leftImgView_;
    Ref<UIImageView> centerImgView_;
    Ref<UIImageView> honorImgView_;
    Ref<UIImageView> rightImgView_;
    Ref<UIImageView> right1ImgView_;
};
