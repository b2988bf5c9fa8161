#pragma once
// A hint for an empty section of the match detail ("暂无战队报名", "暂无评论").
#include <string>

#include "base/OVBaseCell.h"

class UILabel;

class OVEsportMatchNoDataCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchNoDataCell"; }
    static float cellHeight() { return 35; }

    const Ref<UILabel>& tipLabel();

    void setupLayout() override;

private:
    Ref<UILabel> tipLabel_;
};
