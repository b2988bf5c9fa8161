#pragma once
// A row for choosing team members: a chosen mark, a round avatar, and the
// name, realm and score lines; the owner fills every view.
#include "base/OVBaseCell.h"

class UIImageView;
class UILabel;

class OVCorpsChooseMemberCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;
    static float cellHeight() { return 54; }

    const Ref<UIImageView>& chooseView();
    const Ref<UIImageView>& iconView();
    const Ref<UILabel>& nameLabel();
    const Ref<UILabel>& sectionLabel();
    const Ref<UILabel>& scoreLabel();

    void setupLayout() override;

private:
    Ref<UIImageView> chooseView_;
    Ref<UIImageView> iconView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> sectionLabel_;
    Ref<UILabel> scoreLabel_;
};
