#pragma once
// The price strip under the hero picture: the coupon and diamond prices, or
// the centred activity mark for a hero of an activity.
#include <cstdint>

#include "uikit/UIView.h"

class UIImageView;
class UILabel;

class OVHeroPrice : public UIView {
public:
    const Ref<UILabel>& activityLabel() const { return activityLabel_; }
    const Ref<UIImageView>& goldImg() const { return goldImg_; }
    const Ref<UILabel>& goldLabel() const { return goldLabel_; }
    const Ref<UIImageView>& diamondImg() const { return diamondImg_; }
    const Ref<UILabel>& diamondLabel() const { return diamondLabel_; }

    // A coupon price of 0 hides the coupon part (its place stays).
    void setGoldCost(std::int64_t gold, std::int64_t diamond, bool isActivity);

protected:
    void didInit() override;

private:
    Ref<UILabel> activityLabel_;
    Ref<UIImageView> goldImg_;
    Ref<UILabel> goldLabel_;
    Ref<UIImageView> diamondImg_;
    Ref<UILabel> diamondLabel_;
};
