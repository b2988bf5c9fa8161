#pragma once
// One radio row of a reason list: a mark, the reason, and a button over the
// whole row that takes its taps.
#include "uikit/UIView.h"

class UIButton;
class UIImageView;
class UILabel;

class OVPostReportItem : public UIView {
public:
    using UIView::UIView;

    Ref<UIImageView> selectImageView() const { return selectImageView_; }
    Ref<UILabel> titleLabel() const { return titleLabel_; }
    Ref<UIButton> itemButton() const { return itemButton_; }
    void setChosen(bool chosen);

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> selectImageView_;
    Ref<UILabel> titleLabel_;
    Ref<UIButton> itemButton_;
};
