/*
 * Builds a table cell that shows a team's bans as a sideways strip of hero tiles. setupLayout
 * places the title, the team label and the strip; setTeamData unpacks a model for setBanListData,
 * which stores the list and reloads the strip. The reload makes the strip call back into the data
 * source methods here, which read banArray_ and mainColor_ and look heroes up by code. setupLayout
 * resets mainColor_ to the left colour, so useLeftMainColor has to be called after it to take
 * effect.
 */
#include "esports/matchdata/OVEsportGameOffDataBanCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/model/OVEsportTeamMatchOffDataBanListModel.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGameOffDataBanCell);

namespace {
constexpr const char* kBanCellHeroCellIdentifier = "OVGameHeroCell";
constexpr const char* kBanCellLeftColor = "0xd82a0f";
constexpr const char* kBanCellRightColor = "0x36a6fa";
}  // namespace

OVEsportGameOffDataBanCell::OVEsportGameOffDataBanCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

// The factors 667/568 and 736/568 give about 58.7 and 64.8 points; other resolutions stay at 50.
// The row height, the tile size and cellHeight all derive from this value, so they change
// together.
float OVEsportGameOffDataBanCell::iconSize() {
    switch (UIDevice_Category::currentResolution()) {
        case 6:
            return 50.0f * 667.0f / 568.0f;
        case 7:
            return 50.0f * 736.0f / 568.0f;
        default:
            return 50.0f;
    }
}

void OVEsportGameOffDataBanCell::setupLayout() {
    mainColor_ = UIColor_HexString::colorWithHexString(kBanCellLeftColor);
    const auto& content = contentView();
    content->addSubview(banTitleLabel());
    content->addSubview(banTeamLabel());
    content->addSubview(collectionView());
    makeConstraints(banTitleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(10);
        make.top().equalTo(content);
        make.height().equalTo(40);
    });
    makeConstraints(banTeamLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(banTitleLabel_->layoutRight()).offset(5);
        make.top().equalTo(content);
        make.height().equalTo(40);
    });
    // Must match the tile height returned by collectionViewLayoutSizeForItemAtIndexPath, so that
    // the strip holds one row of tiles.
    const CGFloat rowHeight = iconSize() + 20;
    makeConstraints(collectionView_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(content);
        make.top().equalTo(content).offset(40);
        make.height().equalTo(rowHeight);
        // Below required priority, so if the table gives the cell another height this bottom gap
        // yields and the strip keeps its own height. With 50-point icons the sum is 40 + 70 + 10 =
        // 120, the same as cellHeight.
        make.bottom().equalTo(content).offset(-10).priorityHigh();
    });
}

const Ref<UILabel>& OVEsportGameOffDataBanCell::banTitleLabel() {
    if (!banTitleLabel_) {
        banTitleLabel_ = New<UILabel>();
        banTitleLabel_->setFont(UIFont::systemFontOfSize(16));
        banTitleLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
        banTitleLabel_->setText("BAN LIST");
    }
    return banTitleLabel_;
}

// setBanListData reaches the label through this accessor, so data may be set before setupLayout:
// the label made then is the one setupLayout adds later.
const Ref<UILabel>& OVEsportGameOffDataBanCell::banTeamLabel() {
    if (!banTeamLabel_) {
        banTeamLabel_ = New<UILabel>();
        banTeamLabel_->setFont(UIFont::systemFontOfSize(16));
        banTeamLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    }
    return banTeamLabel_;
}

const Ref<UICollectionView>& OVEsportGameOffDataBanCell::collectionView() {
    if (!collectionView_) {
        auto layout = New<UICollectionViewFlowLayout>();
        layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
        collectionView_ = New<UICollectionView>(CGRect(), layout);
        collectionView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
        collectionView_->setAlwaysBounceHorizontal(true);
        collectionView_->setShowsHorizontalScrollIndicator(false);
        collectionView_->setShowsVerticalScrollIndicator(false);
        auto self = selfRef<OVEsportGameOffDataBanCell>();
        // Weak references, since the cell owns the collection view and a strong one back would
        // keep both alive for good.
        collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
        collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
        collectionView_->registerClass<OVGameHeroCell>(kBanCellHeroCellIdentifier);
    }
    return collectionView_;
}

void OVEsportGameOffDataBanCell::setTeamData(const OVEsportTeamMatchOffDataModel& team) {
    setBanListData(team.banList, team.team ? team.team->name : std::string());
}

void OVEsportGameOffDataBanCell::setBanListData(std::vector<Ref<OVEsportTeamMatchOffDataBanListModel>> bans,
                                                const std::string& teamName) {
    // Stored before the reload, because the strip asks for its count and tiles from banArray_.
    banArray_ = std::move(bans);
    banTeamLabel()->setText("(" + teamName + ")");
    collectionView()->reloadData();
}

void OVEsportGameOffDataBanCell::useLeftMainColor(bool left) {
    mainColor_ = UIColor_HexString::colorWithHexString(left ? kBanCellLeftColor : kBanCellRightColor);
    // The colour is applied when a tile is configured, so tiles already on screen need a reload to
    // change sides.
    collectionView()->reloadData();
}

NSInteger OVEsportGameOffDataBanCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    // Null entries are counted too and get a placeholder tile.
    return static_cast<NSInteger>(banArray_.size());
}

Ref<UICollectionViewCell> OVEsportGameOffDataBanCell::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVGameHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kBanCellHeroCellIdentifier, indexPath));
    const auto item = static_cast<std::size_t>(indexPath.item());
    const auto placeholder = UIImage_Orvyn::ovImageNamed("default_info_img");
    // The bounds and null tests run before the lookup; a bad index, a null entry and a lookup that
    // finds nothing all end in the placeholder branch.
    const auto hero = item < banArray_.size() && banArray_[item] ? OVDBHeroService::getByCode(banArray_[item]->code)
                                                                 : nullptr;
    if (hero) {
        cell->titleLabel()->setText(hero->name.value_or(""));
        UIImageView_WebCache::setImageWithURL(cell->imageView(), hero->getIconUrlString(), placeholder);
    } else {
        // A reused tile must not keep the name of the hero it showed before.
        cell->titleLabel()->setText("");
        // Stops a load begun for the tile's earlier hero, which could otherwise finish late and
        // replace the placeholder.
        UIImageView_WebCache::cancelCurrentImageLoad(cell->imageView());
        cell->imageView()->setImage(placeholder);
    }
    cell->imageView()->layer()->setBorderWidth(2);
    cell->imageView()->layer()->setBorderColor(mainColor_);
    cell->titleLabel()->setTextColor(mainColor_);
    return cell;
}

void OVEsportGameOffDataBanCell::collectionViewDidSelectItemAtIndexPath(UICollectionView&,
                                                                        const NSIndexPath& indexPath) {
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (item >= banArray_.size() || !banArray_[item]) return;
    const auto hero = OVDBHeroService::getByCode(banArray_[item]->code);
    // A hero that is not found or an unset block makes the tap a silent no-op.
    if (hero && clickHeroBlock_) clickHeroBlock_(hero);
}

std::optional<CGSize> OVEsportGameOffDataBanCell::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                            UICollectionViewLayout&,
                                                                                            const NSIndexPath&) {
    const CGFloat side = iconSize();
    return CGSize{side, side + 20};
}

std::optional<UIEdgeInsets> OVEsportGameOffDataBanCell::collectionViewLayoutInsetForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // Top, left, bottom, right: the 10 on the left lines the first tile up with the title label.
    return UIEdgeInsets{0, 10, 0, 10};
}

std::optional<CGFloat> OVEsportGameOffDataBanCell::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // In a horizontal flow, line spacing is the gap between neighbouring tiles: five 50-point
    // tiles with the insets take 10 + 250 + 40 + 10 = 310 points.
    return 10;
}

std::optional<CGFloat> OVEsportGameOffDataBanCell::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    return 0;
}

std::optional<CGSize> OVEsportGameOffDataBanCell::collectionViewLayoutReferenceSizeForHeaderInSection(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // A horizontal flow uses the header's width, so 0 leaves no room before the first tile and the
    // 30 has no effect.
    return CGSize{0, 30};
}
