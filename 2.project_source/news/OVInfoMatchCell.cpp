/*
 * Builds a table cell from a carousel with two buttons laid over it and turns taps into delegate
 * calls that carry a page number. A button tap works the page out from the carousel's scroll
 * offset, while a picture tap arrives with its index from the carousel itself. The delegate is
 * held weakly, so a tap is dropped once the owner is gone.
 */
#include "news/OVInfoMatchCell.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "news/OVInfoMatchBtn.h"
#include "uikit/CarouselView.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"

OV_REGISTER_CLASS(OVInfoMatchCell);

namespace {
constexpr CGFloat kMatchOutsRightInset = 6;
constexpr CGFloat kMatchButtonGap = 5;
}  // namespace

OVInfoMatchCell::OVInfoMatchCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVInfoMatchCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    // The carousel fills the whole content view, so it goes in first; added after the buttons it
    // would cover them.
    initTopicScrollView();
    contentView()->addSubview(matchOutsBtn());
    contentView()->addSubview(matchScheBtn());
}

void OVInfoMatchCell::initTopicScrollView() {
    topAdsScrollView_ = New<CarouselView>(contentView()->bounds());
    topAdsScrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    topAdsScrollView_->setPageControlAlignment(CarouselPageControlAlignment::Right);
    topAdsScrollView_->setPageControlStyle(CarouselPageControlStyle::Animated);
    topAdsScrollView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    topAdsScrollView_->setAutoScroll(false);
    topAdsScrollView_->setDelegate(Weak<CarouselViewDelegate>(selfRef<OVInfoMatchCell>()));
    topAdsScrollView_->setPlaceholderImage(UIImage_Orvyn::ovImageNamed(kMatchPlaceholderImage));
    topAdsScrollView_->setAccessibilityIdentifier("match-entrance-carousel");
    contentView()->addSubview(topAdsScrollView_);
}

Ref<OVInfoMatchBtn> OVInfoMatchCell::matchOutsBtn() {
    if (!matchOutsBtn_) {
        // The cell keeps the button and the button keeps this closure, so a strong capture would
        // form a cycle and the cell would not be freed.
        Weak<OVInfoMatchCell> weak = weakSelf<OVInfoMatchCell>();
        matchOutsBtn_ = OVInfoMatchBtn::initWithImage("match_outs_back", "赛 况", [weak] {
            if (auto self = weak.lock()) self->matchOutsClick();
        });
    }
    return matchOutsBtn_;
}

Ref<OVInfoMatchBtn> OVInfoMatchCell::matchScheBtn() {
    if (!matchScheBtn_) {
        Weak<OVInfoMatchCell> weak = weakSelf<OVInfoMatchCell>();
        matchScheBtn_ = OVInfoMatchBtn::initWithImage("match_sche_back", "赛 程", [weak] {
            if (auto self = weak.lock()) self->matchScheClick();
        });
    }
    return matchScheBtn_;
}

void OVInfoMatchCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    // Frames are set from the right edge inwards: in a 320 pt wide content view matchOutsBtn ends
    // at x = 314 and matchScheBtn ends 5 pt left of where it starts.
    const CGFloat right = contentView()->bounds().width() - kMatchOutsRightInset;
    const CGFloat w = OVInfoMatchBtn::kMatchBtnWidth, h = OVInfoMatchBtn::kMatchBtnHeight;
    matchOutsBtn()->setFrame(CGRect{right - w, 0, w, h});
    matchScheBtn()->setFrame(CGRect{right - w - kMatchButtonGap - w, 0, w, h});
}

// The first collection view among the carousel's subviews decides the result. With items 320 wide
// and an offset of 2240 the item is 7, which for 3 pages is page 1.
NSInteger OVInfoMatchCell::getIndexOfCurrentCycle() const {
    if (!topAdsScrollView_) return kNoCurrentCycle;
    for (const auto& subview : topAdsScrollView_->subviews()) {
        auto collection = std::dynamic_pointer_cast<UICollectionView>(subview);
        if (!collection) continue;
        auto layout = std::dynamic_pointer_cast<UICollectionViewFlowLayout>(collection->collectionViewLayout());
        const CGFloat itemWidth = layout ? layout->itemSize().width : 0;
        // Before the carousel has a layout the width can be 0, and the division below would have
        // no usable result.
        if (itemWidth <= 0) return kNoCurrentCycle;
        auto item = static_cast<NSInteger>(std::floor(collection->contentOffset().x / itemWidth));
        // The looping carousel repeats its pages: the page is the item modulo their number.
        const NSInteger pages = topAdsScrollView_->numberOfPages();
        // In C++ the remainder keeps the sign of the item, so pages is added once more: item -1 of
        // 3 pages gives -1, then 2. Without pages the raw item is returned, as a modulo by 0 is
        // undefined.
        return pages > 0 ? ((item % pages) + pages) % pages : item;
    }
    return kNoCurrentCycle;
}

void OVInfoMatchCell::matchOutsClick() {
    const NSInteger index = getIndexOfCurrentCycle();
    // kNoCurrentCycle is INT64_MAX, which an owner could not use as an index, so the tap ends
    // here.
    if (index == kNoCurrentCycle) return;
    if (auto d = delegate()) d->infoMatchCellDidTapOutsItemAtIndex(*this, index);
}

void OVInfoMatchCell::matchScheClick() {
    const NSInteger index = getIndexOfCurrentCycle();
    if (index == kNoCurrentCycle) return;
    if (auto d = delegate()) d->infoMatchCellDidTapScheItemAtIndex(*this, index);
}

void OVInfoMatchCell::cycleScrollViewDidSelectItemAtIndex(CarouselView&, NSInteger index) {
    if (auto d = delegate()) d->infoMatchCellDidSelectItemAtIndex(*this, index);
}
