#pragma once
// One team honour: "date  title  rank" on as many lines as it needs.
#include <string>

#include "base/OVBaseCell.h"

class OVEsportTeamHonorModel;
class UILabel;

class OVClanHonorCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;
    static std::string honorText(const Ref<OVEsportTeamHonorModel>& honor);
    void displayInfo(const Ref<OVEsportTeamHonorModel>& honor);
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }

protected:
    void setupLayout() override;

private:
    Ref<UILabel> nameLabel_;
};
