#pragma once
// Column titles above the player's stakes on one bet: "支持",
// "支持的魂币/支持券" and "预估收益"; the owner rewrites the third.
#include "base/OVBaseCell.h"

class UILabel;

class OVEsportBetDetailMyGuessHeader : public OVBaseCell {
public:
    explicit OVEsportBetDetailMyGuessHeader(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                            std::string reuseIdentifier = "");

    static float getHeight() { return 35; }

    void setupLayout() override;
    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UILabel>& label1() const { return label1_; }
    const Ref<UILabel>& label2() const { return label2_; }
    const Ref<UILabel>& label3() const { return label3_; }

private:
    Ref<UIView> backView_;
    Ref<UILabel> label1_;
    Ref<UILabel> label2_;
    Ref<UILabel> label3_;
};
