#pragma once
// One gift of the grid: picture with its price badge, name, the screen's tip
// at the right of the name row, and the charm it gives.
#include "uikit/UICollectionViewCell.h"

class OVTweetGiftModel;
class UIImageView;
class UILabel;

class OVGiftItemCell : public UICollectionViewCell {
public:
    explicit OVGiftItemCell(const CGRect& frame = CGRect());
    ~OVGiftItemCell() override;

    const Ref<UIImageView>& imageView() const { return imageView_; }
    const Ref<UILabel>& priceLabel() const { return priceLabel_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& tipLabel() const { return tipLabel_; }
    const Ref<UILabel>& infoLabel() const { return infoLabel_; }

    // Fills all but the tip, which the screen sets.
    void displayContentWithGiftModel(const Ref<OVTweetGiftModel>& gift);

protected:
    void didInit() override;

private:
    Ref<UIImageView> imageView_;
    Ref<UILabel> priceLabel_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> tipLabel_;
    Ref<UILabel> infoLabel_;
};
