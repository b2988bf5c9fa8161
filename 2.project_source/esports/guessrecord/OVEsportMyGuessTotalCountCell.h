#pragma once
// The foot of a settled bet's card: "合计收益:" and the total (0 below 0).
#include <cstdint>

#include "base/OVBaseCell.h"

class UILabel;

class OVEsportMyGuessTotalCountCell : public OVBaseCell {
public:
    explicit OVEsportMyGuessTotalCountCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                           std::string reuseIdentifier = "");

    static float getHeight() { return 30; }

    void setupLayout() override;
    void setProfit(std::int64_t profit);
    const Ref<UILabel>& amount() const { return amount_; }

private:
    Ref<UILabel> tip_;
    Ref<UILabel> amount_;
};
