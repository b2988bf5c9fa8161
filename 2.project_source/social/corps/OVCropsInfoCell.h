#pragma once
// A titled text row of the team profile editor: the title over the text,
// which wraps and sets the row's height.
#include <string>

#include "base/OVBaseCell.h"

class UILabel;

class OVCropsInfoCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    void setTopText(const std::string& top, const std::string& detail);
    const Ref<UILabel>& topLabel() const { return topLabel_; }
    const Ref<UILabel>& detailLabel() const { return detailLabel_; }

    void setupLayout() override;

private:
    Ref<UILabel> topLabel_;
    Ref<UILabel> detailLabel_;
};
