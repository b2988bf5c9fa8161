#pragma once
// One item of the operation menu: an icon over a title, with an unread badge
// at the icon's top right.
#include "uikit/UICollectionViewCell.h"

class OVNoReadBadge;
class UIImageView;
class UILabel;

class OVCropsOperationCell : public UICollectionViewCell {
public:
    explicit OVCropsOperationCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}

    const Ref<UIImageView>& imageView() const { return imageView_; }
    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<OVNoReadBadge>& badge() const { return badge_; }

protected:
    void didInit() override;

private:
    Ref<UIImageView> imageView_;
    Ref<UILabel> titleLabel_;
    Ref<OVNoReadBadge> badge_;
};
