/*
 * Shows groups of hero tiles in a tabbed scroll container for which the cell is the delegate.
 * didInit creates one empty view per tab, and the container obtains these views and their titles
 * through the delegate methods. setData fills the tab views with tiles, and layoutSubviews gives
 * the tiles their frames. arrayViews_ stays the same for the cell's life, while arraySubViews_ is
 * replaced with each setData.
 */
#include "gamedata/record/wealth/OVVipHeroCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "container/OVScrollContainerView.h"
#include "gamedata/browser/free/OVHeroGridView.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVVipHeroCell::didInit() {
    OVBaseCell::didInit();
    // The tab views are made before the container, so contentViewOfTab can hand them out as soon
    // as it is asked.
    for (std::int64_t i = 0; i < kTabCount; ++i) {
        auto tab = New<UIView>();
        tab->setBackgroundColor(UIColor::clearColor());
        arrayViews_.push_back(tab);
    }
    contentView()->addSubview(scrollContainerView());
}

const Ref<OVScrollContainerView>& OVVipHeroCell::scrollContainerView() {
    if (!scrollContainerView_) {
        // This frame is only a start; layoutSubviews sets it again from the current bounds.
        scrollContainerView_ = New<OVScrollContainerView>(contentView()->bounds());
        scrollContainerView_->setDelegate(weakSelf<OVVipHeroCell>());
        scrollContainerView_->setTabBarHeight(20);
        scrollContainerView_->shadowBackColor = UIColor_HexString::colorWithHexString("0xcc9902");
        scrollContainerView_->shadowHeight = 20;
        scrollContainerView_->mainContentBackColor = UIColor_HexString::colorWithHexString("0x06172B");
        scrollContainerView_->topMenuBackColor = UIColor_HexString::colorWithHexString("0x082A43");
        scrollContainerView_->intervalHeight = 1;
        scrollContainerView_->intervalBackColor = UIColor_HexString::colorWithHexString("0xcc9902");
        scrollContainerView_->tabItemNormalColor = UIColor::colorWithRed(213 / 255.0, 213 / 255.0, 211 / 255.0, 1);
        scrollContainerView_->tabItemSelectedColor = UIColor::colorWithRed(250 / 255.0, 250 / 255.0, 248 / 255.0, 1);
    }
    return scrollContainerView_;
}

void OVVipHeroCell::buildScrollView() { scrollContainerView()->buildView(); }

void OVVipHeroCell::setData(const std::vector<std::vector<OVVipHeroTile>>& groups) {
    for (const auto& tiles : arraySubViews_) {
        // The tab views hold their subviews too, so clearing arraySubViews_ alone would leave the
        // old tiles on screen.
        for (const auto& tile : tiles) tile->removeFromSuperview();
    }
    arraySubViews_.clear();
    // With fewer groups than tabs, the remaining tabs stay empty.
    for (std::size_t i = 0; i < groups.size() && i < arrayViews_.size(); ++i) {
        std::vector<Ref<OVHeroGridView>> tiles;
        for (const auto& entry : groups[i]) {
            auto tile = New<OVHeroGridView>();
            arrayViews_[i]->addSubview(tile);
            tile->imageView()->setImage(UIImage_Orvyn::ovImageNamed(entry.image));
            tile->label()->setText(entry.name);
            tiles.push_back(tile);
        }
        arraySubViews_.push_back(std::move(tiles));
    }
    // New tiles have no frame until layoutSubviews runs.
    setNeedsLayout();
}

void OVVipHeroCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    scrollContainerView()->setFrame(contentView()->bounds());
    // The 75 is five gaps of 15 around four tiles. At a width of 375 a side is 75, and the tiles
    // start at 15, 105, 195 and 285.
    const CGFloat side = (bounds().width() - 75) / 4;
    for (const auto& tiles : arraySubViews_) {
        for (std::size_t j = 0; j < tiles.size(); ++j) {
            tiles[j]->setFrame({15 + static_cast<CGFloat>(j) * (side + 15), 13, side, side + 22});
        }
    }
}

std::int64_t OVVipHeroCell::numberOfTab(OVScrollContainerView&) { return kTabCount; }

Ref<UIView> OVVipHeroCell::contentViewOfTab(OVScrollContainerView&, std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(arrayViews_.size())) return nullptr;
    return arrayViews_[static_cast<std::size_t>(index)];
}

std::optional<std::string> OVVipHeroCell::contentViewTitleOfIndex(OVScrollContainerView&, std::int64_t index) {
    // Needs one title per tab: raising kTabCount without adding a title would let the index run
    // past this array.
    static const char* const kVipTabTitles[] = {"VIP1-VIP2", "VIP3-VIP4", "VIP5-VIP6", "VIP7"};
    if (index < 0 || index >= kTabCount) return std::nullopt;
    return std::string(kVipTabTitles[index]);
}
