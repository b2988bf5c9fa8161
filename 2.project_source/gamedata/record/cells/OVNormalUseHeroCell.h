#pragma once
// A tile of a horizontal hero strip: a square picture with rounded corners
// over a one-line caption.
#include "uikit/UICollectionViewCell.h"

class UIImageView;
class UILabel;

class OVNormalUseHeroCell : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;

    const Ref<UIImageView>& imageView() const { return imageView_; }
    const Ref<UILabel>& label() const { return label_; }

protected:
    void didInit() override;

private:
    Ref<UIImageView> imageView_;
    Ref<UILabel> label_;
};
