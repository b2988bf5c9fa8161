#pragma once
// A good of the honour shop: the item picture over a 30-point strip with its
// name, the purchase condition and the price in glory points.
#include "uikit/UICollectionViewCell.h"

class UIImageView;
class UILabel;

class OVGameRaindHonorGoodCell : public UICollectionViewCell {
public:
    explicit OVGameRaindHonorGoodCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}

    const Ref<UIImageView>& imgView() const { return imgView_; }
    const Ref<UIView>& infoView() const { return infoView_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& infoLabel() const { return infoLabel_; }
    const Ref<UILabel>& priceLabel() const { return priceLabel_; }
    const Ref<UIImageView>& priceImgView() const { return priceImgView_; }

    void setAttr();

protected:
    void didInit() override;

private:
    Ref<UIImageView> imgView_;
    Ref<UIView> infoView_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> infoLabel_;
    Ref<UILabel> priceLabel_;
    Ref<UIImageView> priceImgView_;
};
