#pragma once
// One label/value line of a match's basic information ("比赛时间：" ...): the
// value starts right after the label and wraps in what is left of the row.
#include <string>

#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVEsportMatchBasicInfoCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchBasicInfoCell"; }
    static float cellHeightWithName(const std::string& name, const std::string& info);
    // The same rule with a value column 10 points narrower.
    static float netBarCellHeightWithName(const std::string& name, const std::string& info);

    const Ref<UILabel>& nameLabel();
    const Ref<UILabel>& infoLabel();
    void showName(const std::string& name, const std::string& info);

    void setupLayout() override;

private:
    static float heightWithValueWidth(const std::string& name, const std::string& info, CGFloat margins);

    Ref<UILabel> nameLabel_;
    Ref<UILabel> infoLabel_;
    Ref<UIImageView> separator_;
};
