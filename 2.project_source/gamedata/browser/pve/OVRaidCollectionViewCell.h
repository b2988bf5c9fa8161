#pragma once
// A strip cell of the map detail page: a picture over a 20-point name.
#include "uikit/UICollectionViewCell.h"

class UIImageView;
class UILabel;

class OVRaidCollectionViewCell : public UICollectionViewCell {
public:
    explicit OVRaidCollectionViewCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}

    const Ref<UIImageView>& imgView();
    const Ref<UILabel>& label();
    // Places the picture and the name; subclasses replace the placement.
    virtual void setupLayout();

protected:
    void didInit() override;

private:
    Ref<UIImageView> imgView_;
    Ref<UILabel> label_;
};
