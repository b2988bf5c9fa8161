#pragma once
// The foot of a cancelled bet's card: the stakes were returned.
#include "base/OVBaseCell.h"

class UILabel;

class OVEsportMyGuessCancelTipCell : public OVBaseCell {
public:
    explicit OVEsportMyGuessCancelTipCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                          std::string reuseIdentifier = "");

    static float getHeight() { return 30; }

    void setupLayout() override;
    const Ref<UILabel>& tip() const { return tip_; }

private:
    Ref<UILabel> tip_;
};
