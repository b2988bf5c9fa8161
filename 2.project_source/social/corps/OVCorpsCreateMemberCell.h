#pragma once
// A member row of the older five-member form: "战队成员", a round icon with
// the leader mark, name, realm and score lines and "删除"; nothing fills it.
#include "base/OVBaseCell.h"

class UIButton;
class UIImageView;
class UILabel;

class OVCorpsCreateMemberCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;
    static float cellHeight() { return 95; }

    const Ref<UIButton>& deleteBtn() const { return deleteBtn_; }
    void setupLayout() override;

private:
    Ref<UIImageView> iconView_;
    Ref<UIButton> deleteBtn_;
};
