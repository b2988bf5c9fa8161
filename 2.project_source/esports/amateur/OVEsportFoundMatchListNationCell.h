#pragma once
// The row of a national (pinned) match in the amateur match list: a wide
// banner with the match's state badge and an arrow on it.
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"

class OVEsportMatchDetailModel;
class UIImageView;

class OVEsportFoundMatchListNationCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier();
    // (screen width − 10) × 185 / 730 + 10.
    static double cellHeight();
    // The badge of a match state; "" outside 0–4.
    static std::string statusImageName(std::int64_t state);

    void showMatchInfo(const Ref<OVEsportMatchDetailModel>& match);

    const Ref<UIImageView>& bannerImageView() const { return bannerImageView_; }
    const Ref<UIImageView>& arrowImageView() const { return arrowImageView_; }
    const Ref<UIImageView>& statuImageView() const { return statuImageView_; }

    void setupLayout() override;

private:
    Ref<UIImageView> bannerImageView_;
    Ref<UIImageView> arrowImageView_;
    Ref<UIImageView> statuImageView_;
};
