#pragma once
// One team enrolled for the selected play date: name, captain and member
// count out of seven.
#include <string>

#include "base/OVBaseCell.h"

class OVEsportMatchDayJoinClanModel;
class UILabel;

class OVEsportMatchEnjoyClanCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static std::string cellReuseIdentifier() { return "OVEsportMatchEnjoyClanCell"; }
    static float cellHeight() { return 55; }

    const Ref<UILabel>& nameLabel();
    const Ref<UILabel>& captainLabel();
    const Ref<UILabel>& memberNumLabel();

    void showJoinClan(const Ref<OVEsportMatchDayJoinClanModel>& joinClan);

    void setupLayout() override;

private:
    Ref<UILabel> nameLabel_;
    Ref<UILabel> captainLabel_;
    Ref<UILabel> memberNumLabel_;
};
