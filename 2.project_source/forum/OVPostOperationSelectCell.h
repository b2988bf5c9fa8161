#pragma once
// A tile of the operation sheet: a 55-point square icon over a short white
// title; a dark navy background while selected.
#include "uikit/UICollectionViewCell.h"

class UIImageView;
class UILabel;

class OVPostOperationSelectCell : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;

    Ref<UIImageView> imageView() const { return imageView_; }
    Ref<UILabel> titleLabel() const { return titleLabel_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> imageView_;
    Ref<UILabel> titleLabel_;
};
