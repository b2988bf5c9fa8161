#pragma once
// The tile of a hero (or an item): a square icon over its name, with an
// activity mark at the top left and a "new" mark at the top right. Nothing
// is reset on reuse: the page sets the text, the icon and both marks each
// time it fills the cell.
#include "uikit/UICollectionViewCell.h"

class UIImageView;
class UILabel;

class OVGameHeroCell : public UICollectionViewCell {
public:
    explicit OVGameHeroCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}

    const Ref<UIImageView>& imageView();
    const Ref<UILabel>& titleLabel();
    const Ref<UIImageView>& activityImageView();
    const Ref<UIImageView>& newImageView();

protected:
    void didInit() override;

private:
    Ref<UIImageView> imageView_;
    Ref<UILabel> titleLabel_;
    Ref<UIImageView> activityImageView_;
    Ref<UIImageView> newImageView_;
};
