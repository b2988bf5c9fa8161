#pragma once
// The row that adds an option: a white panel with "  新建投票选项" over a grey
// strip. The row itself takes the tap; users may retitle the button.
#include "base/OVBaseCell.h"

class UIButton;

class OVVoteAddOptionCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static float cellHeight() { return 56; }
    const Ref<UIButton>& addBtn() const { return addBtn_; }
    const Ref<UIView>& bgView() const { return bgView_; }
    void layoutSubviews() override;

protected:
    void setupLayout() override;

private:
    Ref<UIButton> addBtn_;
    Ref<UIView> bgView_;
};
