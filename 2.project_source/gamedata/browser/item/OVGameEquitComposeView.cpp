/*
 * Draws the synthesis row of one item and turns a tap on a part into a delegate call. The caller
 * sets the model and then calls buildComposeView, which drops the previous tiles, makes one tile
 * per part plus an optional gold tile, picks the sizes for that tile count and hands over to the
 * layout step. Tiles and plus signs live in two vectors matched by index, and partCount_ marks
 * where the real parts end. That boundary is what lets a tap be traced back to its part. Changing
 * the model without building again leaves the row and partCount_ describing the old one.
 */
#include "gamedata/browser/item/OVGameEquitComposeView.h"

#include <string>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/item/OVItemModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/item/OVItemImageView.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
// Tints the named icon in one dark grey, so the arrow and the plus signs look alike whatever
// colour their image files have.
Ref<UIImageView> composeSignView(const char* name) {
    return New<UIImageView>(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed(name),
                                                                   UIColor_HexString::colorWithHexString("0x333333")));
}
}  // namespace

// Creates just the views that outlive a rebuild: the row container, the item's own tile and the
// arrow. Part tiles and plus signs depend on the model and are made anew in buildComposeView.
void OVGameEquitComposeView::didInit() {
    OVView::didInit();
    contentView_ = New<UIView>();
    addSubview(contentView_);
    sourceImgView_ = New<OVItemImageView>();
    contentView_->addSubview(sourceImgView_);
    equitImgView_ = composeSignView("equit_icon");
    contentView_->addSubview(equitImgView_);
}

// Starts from the full price and takes off each part that is present. A price of 3000 with parts
// of 1000 and 1200 leaves 800, while parts adding up to 3000 or more give 0.
std::int64_t OVGameEquitComposeView::synthesisFee(const OVItemModel& item) {
    std::int64_t fee = item.price;
    if (item.syntheticFormulas) {
        for (const auto& part : *item.syntheticFormulas) {
            if (part) fee -= part->price;
        }
    }
    // The upper bound covers an item with no formula, or with parts that cost nothing: the fee
    // then still equals the price, and no gold tile should appear.
    return fee >= 1 && fee < item.price ? fee : 0;
}

// The count includes the gold tile. An unscaled row of n tiles is (n + 1) images, n signs and 2n
// margins wide: 238 for two tiles, 288 for three, 274 for four and 279 for five.
OVGameEquitComposeView::Sizes OVGameEquitComposeView::sizesForTileCount(std::size_t tiles) {
    if (tiles <= 2) return {50, 10, 24};
    if (tiles == 3) return {45, 8, 20};
    if (tiles == 4) return {34, 5, 16};
    return {29, 4, 13};
}

void OVGameEquitComposeView::buildComposeView() {
    // The vectors are the handle to the old views, so these must leave the view tree before the
    // vectors are cleared. Otherwise they would stay on screen under the new row.
    for (const auto& tile : composeImgViews_) tile->removeFromSuperview();
    for (const auto& sign : addImgViews_) sign->removeFromSuperview();
    composeImgViews_.clear();
    addImgViews_.clear();
    partCount_ = 0;
    if (!itemModel_) return;
    const auto& item = *itemModel_;
    const std::vector<Ref<OVItemModel>> parts = item.syntheticFormulas.value_or(std::vector<Ref<OVItemModel>>{});
    // Null parts are counted too. They get a blank tile below, which keeps tile i and part i in
    // step for clickItemImageView.
    partCount_ = parts.size();
    UIImageView_WebCache::setImageWithURL(sourceImgView_->imgView(), item.getIconUrlString());
    sourceImgView_->moneyLabel()->setText(std::to_string(item.price));
    sourceImgView_->nameLabel()->setText("");
    // Fonts follow the number of parts, while the tile sizes further down follow the number of
    // tiles. Two parts with a fee use the two-part fonts but the three-tile sizes.
    const double resultFont = (partCount_ <= 2 ? 12 : partCount_ == 3 ? 10 : 9) + OVGameDeviceSizes::pick(0, 1, 2);
    sourceImgView_->setFontSize(resultFont);
    const double partFont = partCount_ <= 2 ? 9 : partCount_ == 3 ? 10 : 12;
    const std::int64_t fee = synthesisFee(item);
    Weak<OVGameEquitComposeView> weakSelf = selfRef<OVGameEquitComposeView>();
    for (const auto& part : parts) {
        auto tile = New<OVItemImageView>();
        if (part) {
            UIImageView_WebCache::setImageWithURL(tile->imgView(), part->getIconUrlString());
            tile->nameLabel()->setText(part->name.value_or(""));
            tile->moneyLabel()->setText(std::to_string(part->price));
        }
        tile->setFontSize(partFont);
        tile->setUserInteractionEnabled(true);
        // The tile holds the recognizer and the recognizer holds this closure, so a strong capture
        // of the tile would form a cycle and keep removed tiles alive.
        Weak<OVItemImageView> weakTile = tile;
        auto tap = New<UITapGestureRecognizer>();
        tap->addTarget(weakSelf, [weakSelf, weakTile](UIGestureRecognizer&) {
            auto self = weakSelf.lock();
            auto tapped = weakTile.lock();
            if (self && tapped) self->clickItemImageView(*tapped);
        });
        tile->addGestureRecognizer(tap);
        composeImgViews_.push_back(tile);
    }
    // The gold tile goes in last and gets no recognizer. Its index equals partCount_, just past
    // the range that a tap is looked up in.
    if (fee > 0) {
        auto tile = New<OVItemImageView>();
        tile->nameLabel()->setText("金币");
        tile->moneyLabel()->setText(std::to_string(fee));
        tile->imgView()->setImage(UIImage_Orvyn::ovImageNamed("raid_fumula_money"));
        tile->setFontSize(partFont);
        composeImgViews_.push_back(tile);
    }
    // Sign i stands between tiles i and i + 1, so n tiles need n - 1 signs. Counting from 1 also
    // avoids the unsigned wrap of size() - 1 when there are no tiles.
    for (std::size_t i = 1; i < composeImgViews_.size(); ++i) addImgViews_.push_back(composeSignView("add_icon"));
    const Sizes base = sizesForTileCount(composeImgViews_.size());
    sizes_ = {OVGameDeviceSizes::scaled(base.imgSize), OVGameDeviceSizes::scaled(base.margin),
              OVGameDeviceSizes::scaled(base.itemSize)};
    setupLayoutMoreThanTwo();
}

// Chains the row from left to right, each view hanging on the right edge of the one before it. The
// container has no width of its own: its left edge is tied to the item's tile and its right edge
// to the last view, and the resulting width is centred. sizes_ must be set before this runs.
void OVGameEquitComposeView::setupLayoutMoreThanTwo() {
    auto self = selfRef<UIView>();
    remakeConstraints(contentView_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.centerX().equalTo(self->layoutCenterX());
    });
    const double tileHeight = sizes_.imgSize + 40;
    // The container, this tile and the arrow survive a rebuild, so their constraints are remade.
    // Adding to the old ones would leave two sets of sizes in conflict.
    remakeConstraints(sourceImgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(contentView_->layoutLeft());
        make.width().equalTo(sizes_.imgSize);
        make.height().equalTo(tileHeight);
        make.centerY().equalTo(contentView_->layoutCenterY());
    });
    auto placeSign = [&](const Ref<UIImageView>& sign, const Ref<UIView>& after) {
        remakeConstraints(sign, [&](ConstraintMaker& make) {
            make.left().equalTo(after->layoutRight()).offset(sizes_.margin);
            make.width().height().equalTo(sizes_.itemSize);
            make.centerY().equalTo(contentView_->layoutCenterY()).offset(-10);
        });
    };
    placeSign(equitImgView_, sourceImgView_);
    Ref<UIView> previous = equitImgView_;
    for (std::size_t i = 0; i < composeImgViews_.size(); ++i) {
        const auto& tile = composeImgViews_[i];
        contentView_->addSubview(tile);
        const bool last = i + 1 == composeImgViews_.size();
        // Tiles are new in each build and carry no earlier constraints, so plain makeConstraints
        // is enough. The last one closes the container's right edge.
        makeConstraints(tile, [&](ConstraintMaker& make) {
            make.left().equalTo(previous->layoutRight()).offset(sizes_.margin);
            make.width().equalTo(sizes_.imgSize);
            make.height().equalTo(tileHeight);
            make.centerY().equalTo(contentView_->layoutCenterY());
            if (last) make.right().equalTo(contentView_->layoutRight());
        });
        // There is no sign after the last tile, and addImgViews_[i] would be out of range here.
        if (last) break;
        const auto& sign = addImgViews_[i];
        contentView_->addSubview(sign);
        placeSign(sign, tile);
        previous = sign;
    }
    // With no tiles the arrow has to close the right edge, or the container's width would be
    // undefined. The unscaled row is then 50 + 10 + 24 = 84 wide. The next build remakes the
    // arrow's constraints and so drops this one.
    if (composeImgViews_.empty()) {
        makeConstraints(equitImgView_, [&](ConstraintMaker& make) { make.right().equalTo(contentView_->layoutRight()); });
    }
}

// Finds the tile by address, not by content, so two equal parts in one formula still report their
// own index. A tile that is not a part, such as the gold one, falls through without a call.
void OVGameEquitComposeView::clickItemImageView(const OVItemImageView& tile) {
    for (std::size_t i = 0; i < composeImgViews_.size() && i < partCount_; ++i) {
        if (composeImgViews_[i].get() != &tile) continue;
        // A match means partCount_ was above zero at build time, so the formula had a value then.
        // This relies on the model being the one the row was built from.
        const auto& parts = *itemModel_->syntheticFormulas;
        if (auto delegate = delegate_.lock()) delegate->equitComposeViewDidTapEquipItem(*this, parts[i]);
        return;
    }
}
