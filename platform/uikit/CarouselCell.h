#pragma once
// One page of a carousel: a picture filling the cell.
#include "uikit/UICollectionViewCell.h"

class UIImageView;

class CarouselCell : public UICollectionViewCell {
public:
    explicit CarouselCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}

    const Ref<UIImageView>& imageView() const { return imageView_; }
    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIImageView> imageView_;
};
