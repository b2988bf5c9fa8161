#pragma once
// A skin card with its name under it, for skin grids (the player's wealth
// page): the card back, the skin's picture over it and a 25-point name line.
#include "uikit/UICollectionViewCell.h"

class UIImageView;
class UILabel;

class OVHasSkinCell : public UICollectionViewCell {
public:
    explicit OVHasSkinCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}
    const Ref<UIImageView>& imageView();
    const Ref<UILabel>& label();

protected:
    void didInit() override;

private:
    Ref<UIImageView> imageView_;
    Ref<UILabel> label_;
};
