#pragma once
// One realm button of the create form's realm row; the item's selection
// marks the button.
#include "uikit/UICollectionViewCell.h"

class UIButton;

class OVAreaCollectionCell : public UICollectionViewCell {
public:
    explicit OVAreaCollectionCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}

    const Ref<UIButton>& statusBtn() const { return statusBtn_; }
    void setSelected(bool selected) override;

protected:
    void didInit() override;

private:
    Ref<UIButton> statusBtn_;
};
