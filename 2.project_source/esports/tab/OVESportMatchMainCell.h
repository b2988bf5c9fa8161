#pragma once
// A league row of the professional league list: the league's 16:9 banner
// with a state badge at its top left.
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"

class UIImageView;

class OVESportMatchMainCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    // Row height: a banner the width less 5 points a side, at 16:9, plus a
    // 10-point gap above it.
    static double cellHeightForWidth(double screenWidth);
    // The badge picture of a league state; "" for none.
    static std::string badgeImageNameForState(std::int64_t state);

    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UIImageView>& mainImg() const { return mainImg_; }
    const Ref<UIImageView>& statusImg() const { return statusImg_; }

    void setupLayout() override;
    void setBanner(const std::string& url, std::int64_t state);

private:
    Ref<UIView> backView_;
    Ref<UIImageView> mainImg_;
    Ref<UIImageView> statusImg_;
};
