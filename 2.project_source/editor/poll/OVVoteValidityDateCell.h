#pragma once
// The validity row: "投票有效期" and the chosen validity ("一天", "一周",
// "一个月" or "N天").
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"

class UILabel;

class OVVoteValidityDateCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static float cellHeight() { return 56; }
    // 1, 7, 30 or 31 (custom, with `days`); any other type shows "一周".
    static std::string validityText(std::uint64_t type, const std::string& days);
    void setValidityDateType(std::uint64_t type, const std::string& days);
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UILabel>& infoLabel() const { return infoLabel_; }
    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    Ref<UILabel> tipLabel_;
    Ref<UILabel> infoLabel_;
};
