#pragma once
// The team's avatar above its introduction (the data tab's first section).
#include "base/OVBaseCell.h"

class OVBattleModel;
class UIImageView;
class UILabel;

class OVClanSummaryCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;
    void displayData(const Ref<OVBattleModel>& team);
    const Ref<UIImageView>& avatarImageView() const { return avatarImageView_; }
    const Ref<UILabel>& descLabel() const { return descLabel_; }

protected:
    void setupLayout() override;

private:
    Ref<UIImageView> avatarImageView_;
    Ref<UILabel> descLabel_;
};
