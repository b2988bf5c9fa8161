#pragma once
// A round hero icon of the skins page's strip and its hero grid.
#include "uikit/UICollectionViewCell.h"

class UIImageView;

class OVHasHeroCell : public UICollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "OVHasHeroCell";
    explicit OVHasHeroCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}
    const Ref<UIImageView>& imgView() const { return imgView_; }

protected:
    void didInit() override;

private:
    Ref<UIImageView> imgView_;
};
