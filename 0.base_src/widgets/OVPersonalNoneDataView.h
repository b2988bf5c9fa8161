#pragma once
// The empty state of pages with a player's game data: a crying figure and two
// tip lines, worded for the signed-in user's own page or another player's.
#include "base/OVView.h"

class UIImageView;
class UILabel;

class OVPersonalNoneDataView : public OVView {
public:
    explicit OVPersonalNoneDataView(const CGRect& frame = CGRect());

    bool isOther() const { return isOther_; }
    // Rewrites both tips for the flag.
    void setIsOther(bool isOther);
    // The picture's distance below the view's top (60 at first).
    void updateTopMargin(float margin);

    Ref<UIImageView> img() const { return img_; }
    Ref<UILabel> tip1() const { return tip1_; }
    Ref<UILabel> tip2() const { return tip2_; }

protected:
    void didInit() override;

private:
    bool isOther_ = false;
    Ref<UIImageView> img_;
    Ref<UILabel> tip1_;
    Ref<UILabel> tip2_;
};
