#pragma once
// How many teams have enrolled against how many are allowed: "n/limit" (or
// "n/不限") and an orange bar filled by the share.
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;
class UIView;

class OVEsportMatchEnjionNumCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchEnjionNumCell"; }
    static float cellHeight() { return 50; }
    // The filled share of the bar: 0.3 for any count of an unlimited match,
    // else count over limit capped at 1.
    static double progressFraction(std::int64_t num, std::int64_t total);

    void setNum(std::int64_t num, std::int64_t total);
    double fraction() const { return fraction_; }

    const Ref<UILabel>& numLabel() const { return numLabel_; }
    const Ref<UIView>& progressView() const { return progressView_; }
    const Ref<UIImageView>& progressBg() const { return progressBg_; }

    void setupLayout() override;

private:
    Ref<UILabel> titleLabel_;
    Ref<UIImageView> progressBg_;
    Ref<UIView> progressView_;
    Ref<UIImageView> progressFre_;
    Ref<UILabel> numLabel_;
    double fraction_ = 0;
};
