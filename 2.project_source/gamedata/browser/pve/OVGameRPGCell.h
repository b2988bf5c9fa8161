#pragma once
// A tile of the PVE home: a picture over a one-line title whose band is 15
// points high, 17 on 4.7-inch and 19 on 5.5-inch phones.
#include "uikit/UICollectionViewCell.h"

class UIImageView;
class UILabel;

class OVGameRPGCell : public UICollectionViewCell {
public:
    explicit OVGameRPGCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}

    // The height of the title band on this device.
    static CGFloat titleBandHeight();

    const Ref<UIImageView>& imageView();
    const Ref<UILabel>& titleLabel();

protected:
    void didInit() override;

private:
    Ref<UIImageView> imageView_;
    Ref<UILabel> titleLabel_;
};
