#pragma once
// The tile of a hero (or an item): a square icon over its name, with an
// activity mark at the top left and a "new" mark at the top right. Nothing
// is reset on reuse: the page sets the text, the icon and both marks each
// time it fills the cell.
#include "uikit/UICollectionViewCell.h"

class OVHeroModel;
class UIImageView;
class UILabel;

class OVGameHeroCell : public UICollectionViewCell {
public:
    explicit OVGameHeroCell(const CGRect& frame = CGRect()) : UICollectionViewCell(frame) {}

    const Ref<UIImageView>& imageView();
    const Ref<UILabel>& titleLabel();
    const Ref<UIImageView>& activityImageView();
    const Ref<UIImageView>& newImageView();
    // Name, icon, the activity mark (the app's own mark for one hero) and the
    // "new" mark of a hero.
    void showHero(const OVHeroModel& hero);

protected:
    void didInit() override;

private:
    Ref<UIImageView> imageView_;
    Ref<UILabel> titleLabel_;
    Ref<UIImageView> activityImageView_;
    Ref<UIImageView> newImageView_;
};
