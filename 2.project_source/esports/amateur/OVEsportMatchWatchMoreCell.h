#pragma once
// The row closing a short list: " 查看全部队伍 " as a bordered button (type 0)
// or "点击查看更多 >" as a link (type 1).
#include <cstdint>
#include <string>

#include "base/OVBaseCell.h"

class UILabel;

class OVEsportMatchWatchMoreCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchWatchMoreCell"; }
    static float cellHeight() { return 40; }

    const Ref<UILabel>& moreLabel();
    std::int64_t type() const { return type_; }
    // Restyles at once; a type other than 0 or 1 keeps the look before.
    void setType(std::int64_t type);

    void setupLayout() override;

private:
    void refreshMoreLabel();

    Ref<UILabel> moreLabel_;
    std::int64_t type_ = -1;
};
