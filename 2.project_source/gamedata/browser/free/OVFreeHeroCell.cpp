/*
 * Lays out a title and a grid of hero tiles, four to a row, and passes tile taps on to a delegate.
 * setData rebuilds the tiles, after which setVIPAtIndex marks single tiles by their index in that
 * same list. Frames are computed in layoutSubviews, while getHeightForHeroNum gives the table the
 * matching row height from the same spacing numbers, so the two have to be changed together.
 */
#include "gamedata/browser/free/OVFreeHeroCell.h"

#include <cmath>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVHeroModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/free/OVHeroGridView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

void OVFreeHeroCell::setupLayout() {
    const auto& content = contentView();
    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(12));
    titleLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    titleLabel_->setText(NSBundle_Orvyn::ovLocalizedString("Free_sectionTitle"));
    content->addSubview(titleLabel_);
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(15);
        make.right().equalTo(content->layoutRight()).offset(-15);
        make.top().equalTo(content->layoutTop());
        make.height().equalTo(24);
    });
}

// Throws away the old tiles and builds one per entry, so VIP marks set earlier are lost and must
// be applied again afterwards.
void OVFreeHeroCell::setData(const std::vector<Ref<OVHeroModel>>& heroes) {
    for (const auto& tile : gridArray_) tile->removeFromSuperview();
    gridArray_.clear();
    Weak<OVFreeHeroCell> weakSelf = selfRef<OVFreeHeroCell>();
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        const auto& hero = heroes[i];
        auto tile = New<OVHeroGridView>();
        tile->setTag(kFirstTileTag + static_cast<std::int64_t>(i));
        // The tile holds the recognizer and the recognizer holds this block, so a strong capture
        // of the tile would keep it alive in a cycle.
        Weak<OVHeroGridView> weakTile = tile;
        auto tap = New<UITapGestureRecognizer>();
        tap->addTarget(weakSelf, [weakSelf, weakTile](UIGestureRecognizer&) {
            auto cell = weakSelf.lock();
            auto tapped = weakTile.lock();
            if (cell && tapped) cell->freeHeroTap(*tapped);
        });
        tile->addGestureRecognizer(tap);
        // A null hero still gets a tile, which keeps tile indexes equal to list indexes;
        // freeHeroTap ignores such a tile.
        if (hero) {
            UIImageView_WebCache::setImageWithURL(tile->imageView(), hero->getIconUrlString());
            tile->label()->setText(hero->name.value_or(""));
            tile->setHeroModel(hero);
        }
        tile->vipLabel()->setText("");
        gridArray_.push_back(tile);
        contentView()->addSubview(tile);
    }
    setNeedsLayout();
}

void OVFreeHeroCell::setVIPAtIndex(std::size_t index, std::size_t level) {
    static const char* const kFreeHeroBands[] = {"VP1-VP2", "VP3-VP4", "VP5-VP6", "VP7"};
    // Level 3 and above share the last band, so level 5 reads "VP7" and the array is never indexed
    // past its end.
    const std::size_t band = level < 3 ? level : 3;
    setVipAtIndex(index, band < 3 ? "vip_level_d_icon" : "vip_level_s_icon", kFreeHeroBands[band]);
}

void OVFreeHeroCell::setVipAtIndex(std::size_t index, const std::string& image, const std::string& text) {
    if (index >= gridArray_.size()) return;
    gridArray_[index]->vipImgView()->setImage(UIImage_Orvyn::ovImageNamed(image));
    gridArray_[index]->vipLabel()->setText(text);
}

void OVFreeHeroCell::freeHeroTap(const OVHeroGridView& tile) {
    if (!tile.heroModel()) return;
    if (auto delegate = delegate_.lock()) delegate->freeHeroCellDidSelectHeroModel(*this, tile.heroModel());
}

void OVFreeHeroCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    // 75 is five gaps of 15 around four tiles. At a width of 375 a tile is 75 wide, and column 3
    // starts at 75 * 3 + 15 * 4 = 285 and ends at 360. The extra 22 of height is added below the
    // square part, and 24 is the title's height.
    const double width = (bounds().width() - 75) / 4;
    for (std::size_t i = 0; i < gridArray_.size(); ++i) {
        const double column = static_cast<double>(i % 4), row = static_cast<double>(i / 4);
        gridArray_[i]->setFrame(CGRect{width * column + 15 * (column + 1), (width + 22) * row + 24, width, width + 22});
    }
}

// At a screen width of 375, 18 heroes need 5 rows: 5 * (75 + 22) + 24 = 509. Up to 16 heroes give
// the minimum of 4 rows, 412. It measures the screen, so it agrees with layoutSubviews only while
// the cell is as wide as the screen.
double OVFreeHeroCell::getHeightForHeroNum(std::size_t heroes) {
    const double rows = std::max<double>(4, std::ceil(static_cast<double>(heroes) / 4));
    const double width = UIScreen::mainScreen()->bounds().width();
    return rows * ((width - 75) / 4 + 22) + 24;
}
