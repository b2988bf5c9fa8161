/*
 * Shows one hero's skins in a rotating ring, with a strip of hero icons below for switching
 * heroes. A tap on the strip, a scroll that comes to rest, or a choice in the modal grid all lead
 * to showHeroAtIndex, which sets the title, reads the skins and reloads the ring. Strip items and
 * hero indexes differ by the leading spacers, so each crossing between them adds or subtracts
 * kHeroStripSpacers. The selected index is shared state that keeps a settled strip from reloading
 * the hero already shown.
 */
#include "gamedata/browser/skins/OVHasHeroViewController.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/hero/OVSkinOfHeroModel.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "gamedata/browser/skins/OVHasHeroCell.h"
#include "gamedata/browser/skins/OVHasHeroListViewController.h"
#include "gamedata/browser/skins/OVHeroFlowLayout.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVHasHeroViewController);

namespace {
// Spacer cells at each end of the strip let the first and the last hero
// reach its centre.
constexpr NSInteger kHeroStripSpacers = 2;
constexpr double kHeroStripHeight = 180;
constexpr double kHeroStripNavigationBarHeight = 44;
}  // namespace

// Gives the card a 2:3 shape. Usually the height is what the screen leaves after the bar and the
// strip: on 375 by 667 points that is 667 - 44 - 180 = 443, and the width 295.33. The result
// depends on hidenBottom_, so that flag must be settled before the size is used for layout.
CGSize OVHasHeroViewController::cardSize() const {
    const auto screen = UIScreen::mainScreen();
    const CGRect bounds = screen->bounds();
    // Compared in pixels, so a 320 by 480 point screen at scale 2 matches. With the strip hidden
    // its card is 250 by 375; the general formula would give a height of 256.
    const bool small = bounds.width() * screen->scale() == 640 && bounds.height() * screen->scale() == 960;
    if (small && hidenBottom_) {
        const double w = bounds.width() - 70;
        return CGSize{w, w * 1.5};
    }
    const double h = bounds.height() - kHeroStripNavigationBarHeight - kHeroStripHeight;
    return CGSize{h * 2 / 3, h};
}

void OVHasHeroViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());
    auto self = selfRef<OVHasHeroViewController>();
    topCollectionView_ = New<RotaryCarouselView>();
    topCollectionView_->setDataSource(Weak<RotaryCarouselDataSource>(self));
    topCollectionView_->setBackgroundColor(UIColor::clearColor());
    topCollectionView_->setDecelerationRate(0.5);
    topCollectionView_->setRadiusFactor(0.8);
    topCollectionView_->setSpacingFactor(0.8);

    stripLayout_ = New<OVHeroFlowLayout>();
    stripLayout_->setItemWidth(50);
    // Five icons of 50 points take 250, and the rest is split into six gaps: on a 375-point width,
    // 125 / 6 = 20.83 each.
    stripLayout_->setItemInset((UIScreen::mainScreen()->bounds().width() - 250) / 6);
    bottomCollectionView_ = New<UICollectionView>(CGRect(), stripLayout_);
    bottomCollectionView_->setShowsHorizontalScrollIndicator(false);
    bottomCollectionView_->setShowsVerticalScrollIndicator(false);
    bottomCollectionView_->setBackgroundColor(UIColor::clearColor());
    bottomCollectionView_->registerClass<OVHasHeroCell>(OVHasHeroCell::kReuseIdentifier);
    bottomCollectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    bottomCollectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));

    arrowImgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("personal_herosel_arrow_icon"));
    arrowImgView_->setContentMode(UIViewContentMode::Center);
    // Image views ignore touches by default in UIKit, so without this the tap recognizer would not
    // fire.
    arrowImgView_->setUserInteractionEnabled(true);
    // The recognizer is kept by a view the page owns, so a strong capture here would keep the page
    // alive.
    Weak<OVHasHeroViewController> weakSelf = self;
    auto tap = New<UITapGestureRecognizer>();
    tap->addTarget(weakSelf, [weakSelf](UIGestureRecognizer&) {
        if (auto page = weakSelf.lock()) page->revealGesture();
    });
    arrowImgView_->addGestureRecognizer(tap);

    root->addSubview(topCollectionView_);
    root->addSubview(bottomCollectionView_);
    // Added after the strip, whose bottom middle it overlaps, so that it is drawn on top and
    // receives the touch there.
    root->addSubview(arrowImgView_);
    makeConstraints(bottomCollectionView_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(root);
        make.height().equalTo(kHeroStripHeight);
    });
    makeConstraints(arrowImgView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{60, 60});
        make.centerX().equalTo(root->layoutCenterX());
        make.bottom().equalTo(root->layoutBottom());
    });
    // With one hero or none there is nothing to switch between. The flag is set before the ring's
    // constraints because both their choice and cardSize() read it.
    hidenBottom_ = hasHeroArrays_.size() < 2;
    bottomCollectionView_->setHidden(hidenBottom_);
    arrowImgView_->setHidden(hidenBottom_);
    // One placement for each case, so the two never pull against each other:
    // with the strip the ring fills the space above it; without, it stands
    // a little above the page's centre, as high as a card and its name.
    makeConstraints(topCollectionView_, [&](ConstraintMaker& make) {
        make.left().equalTo(root->layoutLeft()).offset(20);
        make.right().equalTo(root->layoutRight()).offset(-20);
        if (hidenBottom_) {
            make.centerY().equalTo(root->layoutCenterY()).offset(-20);
            // The extra 35 is the height of the name label, which hangs below the card.
            make.height().equalTo(cardSize().height + 35);
        } else {
            make.top().equalTo(root->layoutTop()).offset(30);
            make.bottom().equalTo(bottomCollectionView_->layoutTop());
        }
    });
    // An empty list leaves the title and the ring untouched.
    if (!hasHeroArrays_.empty()) showHeroAtIndex(0);
}

// Makes a hero current; an index out of range changes nothing. It does not move the strip, so
// callers that need the icon centred do that themselves.
void OVHasHeroViewController::showHeroAtIndex(NSInteger index) {
    if (index < 0 || static_cast<std::size_t>(index) >= hasHeroArrays_.size()) return;
    selectedIndex_ = index;
    const auto& hero = hasHeroArrays_[static_cast<std::size_t>(index)];
    setTitle(hero ? hero->name.value_or("") : std::string());
    // The skins are replaced before the reload, because the ring's count and cards are read from
    // this array. A null hero gives an empty title and an empty ring.
    heroSkinArray_ = hero ? OVDBHeroService::getHeroSkinWithHeroCode(hero->code) : std::vector<Ref<OVSkinOfHeroModel>>{};
    topCollectionView_->reloadData();
    // The new hero starts at the first skin, whatever place the ring had reached for the previous
    // one.
    topCollectionView_->scrollToItemAtIndex(0);
}

NSInteger OVHasHeroViewController::numberOfItemsInCarousel(RotaryCarouselView&) {
    return static_cast<NSInteger>(heroSkinArray_.size());
}

Ref<UIView> OVHasHeroViewController::carouselViewForItemAtIndex(RotaryCarouselView&, NSInteger index,
                                                                const Ref<UIView>& reusing) {
    const CGSize size = cardSize();
    // A recycled card keeps its views and its size; the code below the branch refreshes just the
    // picture and the name.
    Ref<UIView> card = reusing;
    if (!card) {
        auto back = New<UIImageView>(UIImage_Orvyn::ovImageNamed("personal_skin_back"));
        back->setFrame(CGRect{0, 0, size.width, size.height});
        back->layer()->setBorderWidth(1);
        back->layer()->setBorderColor(UIColor::whiteColor());
        auto image = New<UIImageView>(back->bounds());
        // The tags let a recycled card's picture and label be found again without a card class of
        // its own.
        image->setTag(kSkinImageTag);
        image->setContentMode(UIViewContentMode::ScaleAspectFit);
        image->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        back->addSubview(image);
        // Starts at the card's lower edge, outside its bounds, so clipping the card would hide the
        // name.
        auto label = New<UILabel>(CGRect{0, size.height, size.width, 35});
        label->setTag(kSkinLabelTag);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
        label->setFont(UIFont::systemFontOfSize(OVGameDeviceSizes::pick(14, 16, 17)));
        back->addSubview(label);
        card = back;
    }
    const auto row = static_cast<std::size_t>(index);
    // An index past the end gives no skin, and the label text is then emptied so that a recycled
    // card does not show an earlier name.
    const auto skin = row < heroSkinArray_.size() ? heroSkinArray_[row] : nullptr;
    if (auto image = std::dynamic_pointer_cast<UIImageView>(card->viewWithTag(kSkinImageTag))) {
        UIImageView_WebCache::setImageWithURL(image, skin ? skin->getIconUrlString() : std::string());
    }
    if (auto label = std::dynamic_pointer_cast<UILabel>(card->viewWithTag(kSkinLabelTag))) {
        label->setText(skin ? skin->name.value_or("") : std::string());
    }
    return card;
}

NSInteger OVHasHeroViewController::numberOfPlaceholdersInCarousel(RotaryCarouselView&) { return 2; }

Ref<UIView> OVHasHeroViewController::carouselPlaceholderViewAtIndex(RotaryCarouselView&, NSInteger,
                                                                    const Ref<UIView>& reusing) {
    // Placeholders carry no content, so a recycled one needs no refresh.
    if (reusing) return reusing;
    const CGSize size = cardSize();
    auto placeholder = New<UIImageView>(CGRect{0, 0, size.width, size.height});
    placeholder->setBackgroundColor(UIColor::clearColor());
    return placeholder;
}

NSInteger OVHasHeroViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    // Ten heroes make 14 items: two spacers, items 2 to 11 for the heroes, and two more spacers.
    return static_cast<NSInteger>(hasHeroArrays_.size()) + 2 * kHeroStripSpacers;
}

Ref<UICollectionViewCell> OVHasHeroViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<OVHasHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(OVHasHeroCell::kReuseIdentifier, indexPath));
    // Items 0 and 1 become -2 and -1 and count as spacers, as do the two places after the last
    // hero.
    const NSInteger hero = indexPath.item() - kHeroStripSpacers;
    const bool spacer = hero < 0 || hero >= static_cast<NSInteger>(hasHeroArrays_.size());
    // Set both ways, since a recycled cell may have served as a spacer before and must become
    // visible again.
    cell->setHidden(spacer);
    if (!spacer && hasHeroArrays_[static_cast<std::size_t>(hero)]) {
        UIImageView_WebCache::setImageWithURL(cell->imgView(),
                                              hasHeroArrays_[static_cast<std::size_t>(hero)]->getIconUrlString());
    }
    return cell;
}

// Takes a strip item, not a hero index; a caller holding a hero index adds the leading spacers
// first.
void OVHasHeroViewController::centreStripItem(NSInteger item, bool animated) {
    bottomCollectionView_->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0),
                                                   UICollectionViewScrollPositionCenteredHorizontally, animated);
}

void OVHasHeroViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    const NSInteger hero = indexPath.item() - kHeroStripSpacers;
    // A tap on a spacer is ignored.
    if (hero < 0 || hero >= static_cast<NSInteger>(hasHeroArrays_.size())) return;
    centreStripItem(indexPath.item(), true);
    // Called directly because a scroll started from code does not send the end-of-drag or
    // end-of-deceleration messages that printCurrentCard relies on.
    showHeroAtIndex(hero);
}

// Rewrites the resting point in place with the one the strip's layout picks, before the scroll
// slows down. Scroll views other than the strip keep their own target.
void OVHasHeroViewController::scrollViewWillEndDragging(UIScrollView& scrollView, CGPoint,
                                                       CGPoint* targetContentOffset) {
    if (&scrollView != bottomCollectionView_.get() || !targetContentOffset) return;
    *targetContentOffset = stripLayout_->targetContentOffsetForProposedContentOffset(*targetContentOffset);
}

void OVHasHeroViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    if (&scrollView == bottomCollectionView_.get()) printCurrentCard();
}

// A drag that will glide on is left to scrollViewDidEndDecelerating; one that stops at once is
// handled here, so either way the hero is picked after the strip rests.
void OVHasHeroViewController::scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) {
    if (&scrollView == bottomCollectionView_.get() && !decelerate) printCurrentCard();
}

// Makes the hero at the middle of the strip current. The centre is in content coordinates: an
// offset of 100 on a 375-point strip puts it at 287.5.
void OVHasHeroViewController::printCurrentCard() {
    const CGPoint centre{bottomCollectionView_->contentOffset().x + bottomCollectionView_->bounds().width() / 2,
                         bottomCollectionView_->bounds().height() / 2};
    // The cell whose centre lies nearest the strip's centre.
    NSInteger nearest = -1;
    double distance = 0;
    for (const auto& path : bottomCollectionView_->indexPathsForVisibleItems()) {
        // Naming the base class bypasses any override in the strip's own layout, so distances are
        // measured on the plain flow layout's frames.
        auto a = stripLayout_->UICollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(path);
        if (!a) continue;
        const double d = std::fabs(a->frame().midX() - centre.x);
        // The first measured cell is taken as it comes; after that a cell must be strictly closer,
        // so a tie keeps the earlier one.
        if (nearest < 0 || d < distance) {
            nearest = path.item();
            distance = d;
        }
    }
    // With no visible cell, nearest stays -1 and this gives -3, which the range check rejects.
    // Spacers fall out the same way.
    const NSInteger hero = nearest - kHeroStripSpacers;
    // Skipping the current hero avoids another skin read and keeps the ring from jumping back to
    // its first skin.
    if (hero >= 0 && hero < static_cast<NSInteger>(hasHeroArrays_.size()) && hero != selectedIndex_) {
        showHeroAtIndex(hero);
    }
}

// Opens the grid with a copy of the hero array in the same order, so the index it returns fits
// this page's array. Without a navigation controller nothing is presented.
void OVHasHeroViewController::revealGesture() {
    auto grid = New<OVHasHeroListViewController>();
    grid->setHasHeroArrays(hasHeroArrays_);
    Weak<OVHasHeroViewController> weakSelf = selfRef<OVHasHeroViewController>();
    grid->setDidSelectIndexBlock([weakSelf](NSInteger index) {
        auto self = weakSelf.lock();
        if (!self) return;
        // Hero 0 sits at strip item 2, hence the shift for the strip but not for showHeroAtIndex.
        self->centreStripItem(index + kHeroStripSpacers, true);
        self->showHeroAtIndex(index);
    });
    if (auto nav = navigationController()) nav->presentViewController(grid, true);
}
