#pragma once
// One ranked player on the guess rankings: avatar with the place badge (or
// a medal) on its corner, the name and the value.
#include <string>

#include "esports/betinfo/OVEsportRankedPlayerCell.h"

class OVEsportGuessListNewCell : public OVEsportRankedPlayerCell {
public:
    explicit OVEsportGuessListNewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                      std::string reuseIdentifier = "");

    void setupLayout() override;
    // A medal hides the badge; none shows the badge.
    void setRankImageViewWithImage(const Ref<UIImage>& image) override;

    const Ref<UILabel>& incomeRate() const { return valueLabel(); }
};
