#pragma once
// Column titles of a guess record card: "支持", "支持魂币/支持券",
// "预估收益" (the page writes "收益" for a settled bet) and "支持时间".
#include "base/OVBaseCell.h"

class UILabel;

class OVEsportMyGuessHeaderCell : public OVBaseCell {
public:
    explicit OVEsportMyGuessHeaderCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                       std::string reuseIdentifier = "");

    static float getHeight() { return 35; }

    void setupLayout() override;
    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UILabel>& label1() const { return label1_; }
    const Ref<UILabel>& label2() const { return label2_; }
    const Ref<UILabel>& label3() const { return label3_; }
    const Ref<UILabel>& label4() const { return label4_; }

private:
    Ref<UIView> backView_;
    Ref<UILabel> label1_;
    Ref<UILabel> label2_;
    Ref<UILabel> label3_;
    Ref<UILabel> label4_;
};
