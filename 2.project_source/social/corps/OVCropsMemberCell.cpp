/*
 * Draws one team member as a card and fills its strip of heroes, acting as data source and
 * delegate of its own collection view. setupLayout builds the views once with their constraints
 * and tap handlers; setTeamMember then puts a member in and turns its comma-separated hero text
 * into heros_, the list that the strip's counting, drawing and tapping all read. The hero texts
 * are names, looked up in the local hero database when an item is drawn or tapped. Taps leave the
 * cell through two blocks and a weak delegate, and nothing happens when these are unset.
 */
#include "social/corps/OVCropsMemberCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "foundation/StringUtil.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "social/corps/OVCropsMemberCellDelegate.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

// The strip's height in setupLayout is derived from this side, so a new size here changes the row
// height too.
double OVCropsMemberCell::heroItemSide() {
    switch (UIDevice_Category::currentResolution()) {
        case 6: return 52;
        case 7: return 58;
        default: return 45;
    }
}

// Order matters: each view is added to backView_ before its constraints are made, and the later
// ones hang on the earlier. The vertical chain runs name, position, hero label, strip, card
// bottom, and that chain gives the row its height.
void OVCropsMemberCell::setupLayout() {
    hidenBottomLine(true);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    auto label = [](double size, const char* colour) {
        auto made = New<UILabel>();
        made->setFont(UIFont::systemFontOfSize(size));
        made->setTextColor(UIColor_HexString::colorWithHexString(colour));
        return made;
    };

    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor::whiteColor());
    content->addSubview(backView_);
    // The card stops 5 points below the row's top and fills it to the bottom, so stacked rows show
    // a 5 point gap between cards.
    makeConstraints(backView_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(6);
        make.right().equalTo(content).offset(-6);
        make.top().equalTo(content).offset(5);
        make.bottom().equalTo(content);
    });

    // The handlers hold the cell weakly because the cell owns the views and the views own the
    // handlers; a strong reference would close a cycle and the cell would never be freed.
    Weak<OVCropsMemberCell> weak = weakSelf<OVCropsMemberCell>();
    // Makes a fresh recognizer per call, since a recognizer belongs to one view at a time; sharing
    // one would leave just the last view, the name, tappable.
    auto avatarTap = [weak] {
        auto tap = New<UITapGestureRecognizer>();
        tap->addTarget(Weak<NSObject>(), [weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->tapAvatarAction();
        });
        return tap;
    };

    avatarView_ = New<UIImageView>();
    // Half of the 44 point side, which makes the square a circle; clipping to bounds is what cuts
    // the picture to it. A new avatar size needs a new radius here and new star offsets below.
    avatarView_->layer()->setCornerRadius(22);
    avatarView_->setClipsToBounds(true);
    avatarView_->setUserInteractionEnabled(true);
    avatarView_->setAccessibilityLabel("队员头像");
    avatarView_->addGestureRecognizer(avatarTap());
    backView_->addSubview(avatarView_);
    makeConstraints(avatarView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{44, 44});
        make.top().equalTo(backView_).offset(9);
        make.left().equalTo(backView_).offset(12);
    });

    nameLabel_ = label(16, "0x000000");
    // Labels and image views ignore touches by default in UIKit, so without this the recognizer on
    // the name would not fire.
    nameLabel_->setUserInteractionEnabled(true);
    nameLabel_->addGestureRecognizer(avatarTap());
    backView_->addSubview(nameLabel_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(backView_).offset(16);
        make.left().equalTo(avatarView_->layoutRight()).offset(15);
    });

    adeptPosition_ = label(14, "0x666666");
    adeptPosition_->setText("擅长位置:");
    backView_->addSubview(adeptPosition_);
    makeConstraints(adeptPosition_, [&](ConstraintMaker& make) {
        make.left().equalTo(nameLabel_);
        make.top().equalTo(nameLabel_->layoutBottom()).offset(13);
    });

    adeptPositionInfo_ = label(14, "0x333333");
    backView_->addSubview(adeptPositionInfo_);
    makeConstraints(adeptPositionInfo_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(adeptPosition_);
        make.left().equalTo(adeptPosition_->layoutRight()).offset(10);
    });

    adeptHero_ = label(14, "0x666666");
    adeptHero_->setText("擅长英雄:");
    backView_->addSubview(adeptHero_);
    makeConstraints(adeptHero_, [&](ConstraintMaker& make) {
        make.left().equalTo(nameLabel_);
        make.top().equalTo(adeptPosition_->layoutBottom()).offset(10);
    });

    const double side = heroItemSide();
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    // The extra 20 points of height leave room beside the square of the side. On class 6 the side
    // is 52, so an item is 52 by 72.
    layout->setItemSize(CGSize{side, side + 20});
    // In a horizontally scrolling flow layout the line spacing is the gap between neighbouring
    // columns, so this is what separates the heroes.
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(0);
    layout->setSectionInset(UIEdgeInsets{0, 0, 0, 0});
    collectionView_ = New<UICollectionView>(CGRect(), layout);
    collectionView_->setBackgroundColor(UIColor::whiteColor());
    collectionView_->setAlwaysBounceHorizontal(true);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->registerClass<OVGameHeroCell>(kHeroCellIdentifier);
    // The collection view gets weak references to the cell that owns it, for the same reason as
    // the tap handlers.
    auto self = selfRef<OVCropsMemberCell>();
    collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
    backView_->addSubview(collectionView_);
    makeConstraints(collectionView_, [&](ConstraintMaker& make) {
        make.left().equalTo(adeptHero_->layoutRight()).offset(10);
        make.top().equalTo(adeptHero_);
        make.right().equalTo(backView_).offset(-10);
        // Must match the item height set in the layout, so that exactly one line of heroes fits:
        // 45 + 20 = 65 by default, 58 + 20 = 78 on class 7.
        make.height().equalTo(side + 20);
        // Closes the vertical chain down to the card's bottom. Without it the constraints would
        // give the row no height of its own.
        make.bottom().equalTo(backView_).offset(-10);
    });

    moreInfoBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    moreInfoBtn_->setImage(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIControlStateNormal);
    moreInfoBtn_->setBackgroundColor(UIColor::clearColor());
    moreInfoBtn_->setAccessibilityLabel("队员操作");
    moreInfoBtn_->addTarget(
        Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
            if (auto cell = weak.lock()) cell->moreClick();
        },
        UIControlEventTouchUpInside);
    backView_->addSubview(moreInfoBtn_);
    makeConstraints(moreInfoBtn_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{44, 44});
        make.top().equalTo(backView_).offset(2);
        make.right().equalTo(backView_).offset(-15);
    });

    starView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("match_leader"));
    backView_->addSubview(starView_);
    makeConstraints(starView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{13, 13});
        // Puts the star on the avatar's ring at 45 degrees to the lower right: the circle's radius
        // is 22, and 22 times 0.707 is about 15.5 on both axes.
        make.centerX().equalTo(avatarView_).offset(15.5);
        make.centerY().equalTo(avatarView_).offset(15.5);
    });
}

// The member is stored before the null check, so after a null member memberModel_ is empty and a
// tap on the avatar reports nothing.
void OVCropsMemberCell::setTeamMember(const Ref<OVEsportTeamMemberModel>& member) {
    memberModel_ = member;
    if (!member) return;
    UIImageView_WebCache::setImageWithURL(avatarView_, member->avatar,
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    nameLabel_->setText(member->name);
    adeptPositionInfo_->setText(member->adeptPosition);
    // "A,B" gives two items in the order of the text, and an empty text gives no items at all. The
    // list must be replaced before reloadData, because the strip reads heros_ for its count and
    // its items.
    heros_ = member->adeptHero.empty() ? std::vector<std::string>() : str::components(member->adeptHero, ",");
    collectionView_->reloadData();
}

// Sets ring and star both ways, since a reused row may come from the leader and would otherwise
// keep the marks.
void OVCropsMemberCell::setIsLeader(bool isLeader) {
    avatarView_->layer()->setBorderWidth(isLeader ? 2 : 0);
    avatarView_->layer()->setBorderColor(isLeader ? UIColor_HexString::colorWithHexString("0xf0d047")
                                                  : UIColor::clearColor());
    starView_->setHidden(!isLeader);
}

void OVCropsMemberCell::hideMore(bool hidden) { moreInfoBtn_->setHidden(hidden); }

// Serves both the avatar and the name. It needs a member, as the uid is what the block receives.
void OVCropsMemberCell::tapAvatarAction() {
    if (clickAvatarBlock_ && memberModel_) clickAvatarBlock_(memberModel_->uid);
}

// Passes the cell itself rather than a member, so the receiver can find the row the cell stands in
// at the moment of the tap.
void OVCropsMemberCell::moreClick() {
    if (auto delegate = delegate_.lock()) delegate->memberCellDidClickMore(*this);
}

NSInteger OVCropsMemberCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(heros_.size());
}

Ref<UICollectionViewCell> OVCropsMemberCell::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                  const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<OVGameHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kHeroCellIdentifier, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    // A position outside the list and a name the database does not know both end as a null hero,
    // and the item is then drawn with an empty title.
    auto hero = index < heros_.size() ? OVDBHeroService::getHeroWithName(heros_[index]) : nullptr;
    // A reused item never keeps another hero's picture or name.
    cell->titleLabel()->setText(hero ? hero->name.value_or("") : std::string());
    UIImageView_WebCache::setImageWithURL(cell->imageView(), hero ? hero->getIconUrlString() : std::string());
    cell->activityImageView()->setHidden(true);
    cell->newImageView()->setHidden(true);
    // The title stays blank for an unknown hero, but the accessibility label still gets a spoken
    // text.
    cell->setAccessibilityLabel(hero ? hero->name.value_or("") : std::string("未知英雄"));
    return cell;
}

void OVCropsMemberCell::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (index >= heros_.size()) return;
    // Looks the hero up again by name, as the cell keeps names and no hero objects. An item
    // without a known hero ignores the tap.
    auto hero = OVDBHeroService::getHeroWithName(heros_[index]);
    if (hero && clickHeroBlock_) clickHeroBlock_(hero);
}
