/*
 * Lays out a hero tile and fills it from a hero model. The subviews are created on first access,
 * and didInit() adds the two marks after the icon so that they draw above it. showHero() writes
 * the name, icon and both marks on each call, which is what keeps a recycled tile from showing
 * parts of an earlier hero.
 */
#include "gamedata/browser/shared/OVGameHeroCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVHeroModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVGameHeroCell::didInit() {
    UICollectionViewCell::didInit();
    const auto& content = contentView();
    auto icon = imageView();
    auto label = titleLabel();
    content->addSubview(icon);
    content->addSubview(label);
    // The label's height is fixed and the icon takes the rest, so the icon is square only in a
    // cell 20 points taller than wide: 55 by 75 gives 55 by 55.
    makeConstraints(icon, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(content);
        make.bottom().equalTo(label->layoutTop());
    });
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(20);
    });
    auto activity = activityImageView();
    auto fresh = newImageView();
    content->addSubview(activity);
    content->addSubview(fresh);
    // Only a corner is pinned, so the mark's size comes from its picture. The negative offsets
    // move it 2 points out past the icon's top left corner.
    makeConstraints(activity, [&](ConstraintMaker& make) {
        make.left().equalTo(icon->layoutLeft()).offset(-2);
        make.top().equalTo(icon->layoutTop()).offset(-2);
    });
    makeConstraints(fresh, [&](ConstraintMaker& make) {
        make.top().equalTo(icon->layoutTop()).offset(-2);
        // A positive offset on the right edge lets the mark stick out 7 points beyond the icon.
        make.right().equalTo(icon->layoutRight()).offset(7);
    });
}

const Ref<UIImageView>& OVGameHeroCell::imageView() {
    if (!imageView_) {
        imageView_ = New<UIImageView>();
        // This grey shows as long as the icon has no picture.
        imageView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    }
    return imageView_;
}

const Ref<UILabel>& OVGameHeroCell::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = New<UILabel>();
        titleLabel_->setTextAlignment(NSTextAlignment::Center);
        titleLabel_->setFont(UIFont::systemFontOfSize(12));
        titleLabel_->setAdjustsFontSizeToFitWidth(true);
        titleLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    }
    return titleLabel_;
}

const Ref<UIImageView>& OVGameHeroCell::activityImageView() {
    if (!activityImageView_) {
        activityImageView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("game_hero_is_activity.png"));
        // Hidden from the start, so a tile that hasn't been filled shows no mark.
        activityImageView_->setHidden(true);
    }
    return activityImageView_;
}

const Ref<UIImageView>& OVGameHeroCell::newImageView() {
    if (!newImageView_) {
        newImageView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("game_hero_is_new.png"));
        newImageView_->setHidden(true);
    }
    return newImageView_;
}

namespace {
// This hero carries the app's own mark instead of the activity mark.
constexpr std::int64_t kGameHeroCellOwnMarkHeroCode = 73001;
}  // namespace

void OVGameHeroCell::showHero(const OVHeroModel& hero) {
    // A missing name becomes empty text, which also clears the name of the tile's previous hero.
    titleLabel()->setText(hero.name.value_or(""));
    UIImageView_WebCache::setImageWithURL(imageView(), hero.getIconUrlString());
    const auto& activity = activityImageView();
    // The picture is chosen again each time because a recycled tile may still hold the other mark.
    activity->setImage(UIImage_Orvyn::ovImageNamed(hero.code == kGameHeroCellOwnMarkHeroCode
                                                       ? "game_hero_is_orvyn.png"
                                                       : "game_hero_is_activity.png"));
    activity->setHidden(!hero.isActivity);
    // Just the value 1 shows the mark; 0 or 2 hides it.
    newImageView()->setHidden(hero.is_new != 1);
}
