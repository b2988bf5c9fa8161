/*
 * Shows a player's most used heroes side by side, with a tip text for when there are none.
 * setNormalUseHeros stores the records and fills one cell per hero, and a tap uses the same stored
 * list to tell the delegate which hero was meant. Two record types are accepted, and both are
 * reduced to one small entry before use. Name and icon come from the hero database by the record's
 * code.
 */
#include "gamedata/record/views/OVPersonalNormalUseHeroExtendView.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "6_util/UIColor+HexString.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "gamedata/OVDataInGameUsedMostHerosModel.h"
#include "gamedata/OVRPGDataUsedMostHerosModel.h"
#include "gamedata/record/views/OVPersonalNormalUseHeroView.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

// The three values that both record types share, so filling a cell and handling a tap need not
// know which type they were given.
struct ExtendHeroEntry {
    std::int64_t heroType = 0;
    std::int64_t amount = 0;
    std::int64_t total = 0;
};

// Tries the two known types in turn. Null or any other type gives no entry, and callers must check
// for that.
std::optional<ExtendHeroEntry> extendHeroEntry(const Ref<NSObject>& data) {
    if (const auto hero = std::dynamic_pointer_cast<OVDataInGameUsedMostHerosModel>(data)) {
        return ExtendHeroEntry{hero->heroType, hero->amount, hero->total};
    }
    if (const auto hero = std::dynamic_pointer_cast<OVRPGDataUsedMostHerosModel>(data)) {
        return ExtendHeroEntry{hero->heroType, hero->amount, hero->total};
    }
    return std::nullopt;
}

}  // namespace

// Stacks the icon, the name and the games line: the icon ends at 10 + 55 = 65 and the name starts
// at 70. The second line shrinks its font to fit, as a count with a share can be wider than the
// cell.
void OVPersonalNormalUseHeroExtendView::ItemCell::didInit() {
    OVView::didInit();
    imageView_ = New<UIImageView>();
    label_ = New<UILabel>();
    label_->setFont(UIFont::systemFontOfSize(12));
    label_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    label_->setTextAlignment(NSTextAlignment::Center);
    subLabel_ = New<UILabel>();
    subLabel_->setFont(UIFont::systemFontOfSize(12));
    subLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    subLabel_->setTextAlignment(NSTextAlignment::Center);
    subLabel_->setAdjustsFontSizeToFitWidth(true);
    addSubview(imageView_);
    addSubview(label_);
    addSubview(subLabel_);
    const auto self = selfRef<UIView>();
    makeConstraints(imageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(10);
        make.centerX().equalTo(self);
        make.size().equalTo(CGSize{55, 55});
    });
    makeConstraints(label_, [&](ConstraintMaker& make) {
        make.top().equalTo(imageView_->layoutBottom()).offset(5);
        make.left().right().equalTo(self);
    });
    makeConstraints(subLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(label_->layoutBottom()).offset(5);
        make.left().right().equalTo(self);
    });
}

void OVPersonalNormalUseHeroExtendView::didInit() {
    OVView::didInit();
    const auto self = selfRef<UIView>();
    contentView_ = New<UIView>();
    contentView_->setBackgroundColor(UIColor::whiteColor());
    addSubview(contentView_);
    makeConstraints(contentView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    tipLabel_ = New<UILabel>();
    tipLabel_->setTextColor(UIColor::blackColor());
    tipLabel_->setFont(UIFont::fontWithName("HelveticaNeue-Light", 12));
    tipLabel_->setTextAlignment(NSTextAlignment::Left);
    // Added to the view itself after contentView_, so the tip lies above the hero cells, which go
    // inside contentView_ later on.
    addSubview(tipLabel_);
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.left().equalTo(self).offset(10);
        make.right().equalTo(self).offset(-10);
    });
    tipLabel_->setHidden(true);
    setTipTextDefault();

    const Weak<OVPersonalNormalUseHeroExtendView> weak = weakSelf<OVPersonalNormalUseHeroExtendView>();
    for (std::size_t i = 0; i < kShownHeroes; ++i) {
        auto cell = New<ItemCell>();
        cell->setTag(kFirstItemTag + static_cast<int>(i));
        // The index is captured by value and names the position in heros_, not a fixed hero. The
        // weak reference avoids a cycle through the cell that this view owns.
        cell->addGestureRecognizer(New<UITapGestureRecognizer>([weak, i](UIGestureRecognizer&) {
            if (auto view = weak.lock()) view->itemCellDidSelectIndex(i);
        }));
        contentView_->addSubview(cell);
        makeConstraints(cell, [&](ConstraintMaker& make) {
            make.height().equalTo(120);
            // A third of the width for each cell: the first sits at the left edge, the second in
            // the centre and the rest at the right edge.
            make.width().equalTo(contentView_->layoutWidth()).dividedBy(3);
            make.centerY().equalTo(contentView_);
            if (i == 0) make.left().equalTo(contentView_);
            else if (i == 1) make.centerX().equalTo(contentView_);
            else make.right().equalTo(contentView_);
        });
        cells_[i] = cell;
    }
}

// Replaces the list and decides whether the tip shows, overriding an earlier showtip or hidetip.
// The tip's wording stays as last set. Heroes past kShownHeroes are stored but get no cell.
void OVPersonalNormalUseHeroExtendView::setNormalUseHeros(std::vector<Ref<NSObject>> heros) {
    heros_ = std::move(heros);
    if (heros_.empty()) showtip();
    else hidetip();
    for (std::size_t i = 0; i < kShownHeroes; ++i) {
        // Cells without a hero are hidden and not cleared. With two heroes, cells 0 and 1 are
        // filled and shown, and any later one is hidden with its old contents.
        if (i < heros_.size()) itemCellSetData(*cells_[i], heros_[i]);
        cells_[i]->setHidden(i >= heros_.size());
    }
}

std::string OVPersonalNormalUseHeroExtendView::shareText(std::int64_t amount, std::int64_t total) {
    // A share of the games lies within 0 and 100 per cent whatever the server counts.
    const auto share =
        std::clamp(static_cast<float>(static_cast<double>(amount) / static_cast<double>(total)), 0.0f, 1.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(share * 100));
    return text;
}

// Colours the share green between plain parts. The opening bracket comes at the end of games and
// the closing one is added here, so "局数: 3 (" and "37.5%" become "局数: 3 (37.5%)".
Ref<NSAttributedString> OVPersonalNormalUseHeroExtendView::buildAttributeStr(const std::string& games,
                                                                             const std::string& share) {
    NSTextAttributes plain;
    plain.font = UIFont::systemFontOfSize(12);
    plain.foregroundColor = UIColor_HexString::colorWithHexString("0x333333");
    NSTextAttributes green;
    green.font = UIFont::systemFontOfSize(12);
    green.foregroundColor = UIColor_HexString::colorWithHexString("0x598808");
    auto text = NSMutableAttributedString::withString(games, plain);
    text->append(share, green);
    text->append(")", plain);
    return text;
}

void OVPersonalNormalUseHeroExtendView::itemCellSetData(ItemCell& cell, const Ref<NSObject>& data) {
    const auto entry = extendHeroEntry(data);
    // A record of an unknown type leaves the cell as it was.
    if (!entry) return;
    const auto hero = OVDBHeroService::getByCode(entry->heroType);
    UIImageView_WebCache::setImageWithURL(cell.imageView(), hero ? hero->getIconUrlString() : std::string());
    // A hero missing from the database, or one without a name, gets an empty name, so the cell
    // does not keep the previous hero's.
    cell.label()->setText(hero ? hero->name.value_or("") : std::string());
    // Without a total there is no share to work out, so the count stands alone and the division by
    // zero is avoided.
    if (entry->total != 0) {
        cell.subLabel()->setAttributedText(
            buildAttributeStr("局数: " + std::to_string(entry->amount) + " (", shareText(entry->amount, entry->total)));
    } else {
        cell.subLabel()->setText("局数: " + std::to_string(entry->amount));
    }
}

// Reads the list as it is at the time of the tap, hence the bounds check. The hero is looked up
// again by code and may be null, so a delegate has to allow for that.
void OVPersonalNormalUseHeroExtendView::itemCellDidSelectIndex(std::size_t index) {
    if (index >= heros_.size()) return;
    const auto entry = extendHeroEntry(heros_[index]);
    if (!entry) return;
    const auto hero = OVDBHeroService::getByCode(entry->heroType);
    if (auto delegate = delegate_.lock()) delegate->normalHeroViewDidSelectHeroModel(*this, hero);
}

// Takes the wording from OVPersonalNormalUseHeroView, so both views show the same default tip.
void OVPersonalNormalUseHeroExtendView::setTipTextDefault() {
    tipLabel_->setText(OVPersonalNormalUseHeroView::defaultTipText());
}
void OVPersonalNormalUseHeroExtendView::setTipText(const std::string& text) { tipLabel_->setText(text); }
// Sets the text before unhiding the label, so an older tip is not shown first.
void OVPersonalNormalUseHeroExtendView::showTipWithDefault() {
    setTipTextDefault();
    showtip();
}
void OVPersonalNormalUseHeroExtendView::showTipWithText(const std::string& text) {
    setTipText(text);
    showtip();
}
// Changes the tip's visibility alone; the hero cells beneath it stay as they are.
void OVPersonalNormalUseHeroExtendView::showtip() { tipLabel_->setHidden(false); }
void OVPersonalNormalUseHeroExtendView::hidetip() { tipLabel_->setHidden(true); }
