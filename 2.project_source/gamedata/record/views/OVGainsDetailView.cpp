/*
 * Shows one game record as a row of icons above a table of counters. didInit builds the views
 * once, and setData then picks the wording, the rows and the icon codes by game mode. Table text
 * is set at once, while the icon addresses are looked up on a background queue and applied on the
 * main queue. fillGeneration_ links the two halves, so a slow lookup for an earlier record cannot
 * overwrite the icons of a later one.
 */
#include "gamedata/record/views/OVGainsDetailView.h"

#include <vector>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/item/OVDBItemService.h"
#include "8_db/item/OVItemModel.h"
#include "core/DispatchQueue.h"
#include "gamedata/OVGameConstant.h"
#include "gamedata/OVHistoryGainsModel.h"
#include "gamedata/record/views/OVGainsDescView.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

// One table line with its two name and value pairs. The names point at string literals, while the
// values own their text because they are built from temporaries such as std::to_string results.
struct DetailRow {
    const char* leftName;
    std::string leftValue;
    const char* rightName;
    std::string rightValue;
};

// A record without a kill title shows "无" instead of a blank value cell.
std::string detailTitleText(const std::string& title) { return title.empty() ? std::string("无") : title; }

}  // namespace

// Built from top to bottom, since the icon row hangs from the title bar and the columns hang from
// the icon row. setData writes straight into these labels and icons, so it must not run before
// this.
void OVGainsDetailView::didInit() {
    OVView::didInit();
    // Sizes exist for the values 6 and 7; anything else gets the smallest set.
    const unsigned device = UIDevice_Category::currentResolution();
    const auto titleFont = UIFont::systemFontOfSize(device == 6 ? 15 : (device == 7 ? 16 : 13));
    const auto tableFont = UIFont::systemFontOfSize(device == 6 ? 14 : (device == 7 ? 15 : 12));
    const double itemSide = device == 6 ? 46 : (device == 7 ? 51 : 40);
    // Kept in a field because the mode is not known until setData, where adjustLayoutMwcy needs
    // the larger side.
    heroSide_ = device == 6 ? 93 : (device == 7 ? 103 : 80);
    const auto self = selfRef<UIView>();

    titleView_ = New<UIView>();
    titleView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    titleLable_ = New<UILabel>();
    titleLable_->setFont(titleFont);
    titleLable_->setTextColor(UIColor_HexString::colorWithHexString("0x427090"));
    addSubview(titleView_);
    titleView_->addSubview(titleLable_);
    makeConstraints(titleView_, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(self);
        make.height().equalTo(35);
    });
    makeConstraints(titleLable_, [&](ConstraintMaker& make) {
        make.left().equalTo(titleView_).offset(10);
        make.right().equalTo(titleView_).offset(-10);
        make.top().bottom().equalTo(titleView_);
    });

    iconRow_ = New<UIView>();
    addSubview(iconRow_);
    // The row gets no width of its own here. The first and last icons pin its two edges, so the
    // icons stretch it: with a side of 40 it is 6 * 40 + 5 * 10 = 290 wide, centred in the block.
    makeConstraints(iconRow_, [&](ConstraintMaker& make) {
        make.top().equalTo(titleView_->layoutBottom()).offset(15);
        make.centerX().equalTo(self);
        make.height().equalTo(itemSide);
    });
    for (std::size_t i = 0; i < kSlots; ++i) {
        auto icon = New<UIImageView>();
        icon->layer()->setBorderWidth(0.5);
        icon->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0x3acaad"));
        iconRow_->addSubview(icon);
        makeConstraints(icon, [&](ConstraintMaker& make) {
            make.top().bottom().equalTo(iconRow_);
            // Tying the width to the row's height keeps the icon square, so changing the row's
            // height resizes the icons with it.
            make.width().equalTo(iconRow_->layoutHeight());
            if (i == 0) make.left().equalTo(iconRow_);
            else make.left().equalTo(equitpImgs_[i - 1]->layoutRight()).offset(10);
            if (i + 1 == kSlots) make.right().equalTo(iconRow_);
        });
        equitpImgs_[i] = icon;
    }

    // Pointers to the four label arrays, in screen order, let one loop build the whole table. Even
    // positions are the right-aligned names, odd ones the left-aligned values.
    std::array<std::array<Ref<UILabel>, kSlots>*, 4> columns = {&leftTitleLabels_, &leftInfoLabels_,
                                                                &rightTitleLabels_, &rightInfoLabels_};
    for (std::size_t c = 0; c < columns.size(); ++c) {
        auto column = New<UIView>();
        addSubview(column);
        makeConstraints(column, [&](ConstraintMaker& make) {
            make.top().equalTo(iconRow_->layoutBottom()).offset(30);
            // Each column is a quarter of the block wide and is placed from the left edge, the
            // centre or the right edge. In a block 320 wide they start at 0, 80, 160 and 240.
            make.width().equalTo(self->layoutWidth()).multipliedBy(0.25);
            if (c == 0) make.left().equalTo(self);
            else if (c == 1) make.right().equalTo(self->layoutCenterX());
            else if (c == 2) make.left().equalTo(self->layoutCenterX());
            else make.right().equalTo(self);
        });
        const bool names = c % 2 == 0;
        for (std::size_t r = 0; r < kSlots; ++r) {
            auto label = New<UILabel>();
            label->setFont(tableFont);
            label->setAdjustsFontSizeToFitWidth(true);
            label->setTextAlignment(names ? NSTextAlignment::Right : NSTextAlignment::Left);
            label->setTextColor(UIColor_HexString::colorWithHexString(names ? "0x7c877c" : "0x427090"));
            column->addSubview(label);
            // Null for the first row, which is tied to the column's top instead of to a label
            // above it.
            const auto& above = r == 0 ? Ref<UILabel>() : (*columns[c])[r - 1];
            makeConstraints(label, [&](ConstraintMaker& make) {
                if (above) make.top().equalTo(above->layoutBottom());
                else make.top().equalTo(column);
                make.height().equalTo(20);
                if (names) {
                    make.left().equalTo(column);
                    make.right().equalTo(column).offset(-10);
                } else {
                    make.left().equalTo(column).offset(10);
                    make.right().equalTo(column);
                }
                // The last label closes the column from below, which gives it a height of 6 * 20 =
                // 120.
                if (r + 1 == kSlots) make.bottom().equalTo(column);
            });
            (*columns[c])[r] = label;
        }
        // The columns share one top and one height, so the last one can stand for the whole table
        // when setBottomAttr needs its bottom edge.
        if (c == 3) contentView_ = column;
    }
    // The two kill titles stand out.
    leftInfoLabels_[3]->setTextColor(UIColor_HexString::colorWithHexString("0xa87014"));
    leftInfoLabels_[4]->setTextColor(UIColor_HexString::colorWithHexString("0xa87014"));
}

// Lets the contents decide the block's height. With icons of 40 that is 35 + 15 + 40 + 30 + 120 +
// 10 = 250; with heroes of 80 it becomes 290. Needs contentView_, so didInit must have run.
void OVGainsDetailView::setBottomAttr() {
    const auto self = selfRef<UIView>();
    makeConstraints(self, [&](ConstraintMaker& make) { make.bottom().equalTo(contentView_->layoutBottom()).offset(10); });
}

// Turns the row of six item icons into three larger hero icons. It remakes constraints instead of
// adding to them, so running it again for another PVE record gives the same layout.
void OVGainsDetailView::adjustLayoutMwcy() {
    // Detached in an order that never leaves two placements of one icon.
    for (std::size_t i = 3; i < kSlots; ++i) {
        // The spare icons are centred as well as hidden, because a hidden view still takes part in
        // layout and the sixth one would go on holding the row's right edge.
        remakeConstraints(equitpImgs_[i], [&](ConstraintMaker& make) {
            make.top().bottom().equalTo(iconRow_);
            make.width().equalTo(iconRow_->layoutHeight());
            make.centerX().equalTo(iconRow_);
        });
        equitpImgs_[i]->setHidden(true);
    }
    // Icon 1 goes first because it was hung on icon 0. If icon 0 moved first, it would be placed
    // from icon 1 while icon 1 was still placed from icon 0. Icons 2 and 0 then settle on either
    // side of it.
    for (const std::size_t i : {std::size_t{1}, std::size_t{2}, std::size_t{0}}) {
        remakeConstraints(equitpImgs_[i], [&](ConstraintMaker& make) {
            make.top().bottom().equalTo(iconRow_);
            make.width().equalTo(iconRow_->layoutHeight());
            if (i == 1) make.centerX().equalTo(iconRow_);
            else if (i == 0) make.right().equalTo(equitpImgs_[1]->layoutLeft()).offset(-15);
            else make.left().equalTo(equitpImgs_[1]->layoutRight()).offset(15);
        });
    }
    const auto self = selfRef<UIView>();
    remakeConstraints(iconRow_, [&](ConstraintMaker& make) {
        make.top().equalTo(titleView_->layoutBottom()).offset(15);
        make.centerX().equalTo(self);
        make.height().equalTo(heroSide_);
        // Three icons and two gaps of 15, so 3 * 80 + 30 = 270 for a side of 80. The width must be
        // stated now, as the icons no longer pin both edges of the row.
        make.width().equalTo(heroSide_ * 3 + 30);
    });
}

// Data of another type, or null, returns before anything changes, so the block keeps what it
// showed.
void OVGainsDetailView::setData(const Ref<NSObject>& data) {
    const auto game = std::dynamic_pointer_cast<OVHistoryGainsModel>(data);
    if (!game) return;
    const auto constants = OVGameConstant::sharedInstance();
    const bool pve = OVGainsDescView::isPveMode(game->gameMode);
    titleLable_->setText(pve ? "本场出征的英雄" : "本场游戏的装备");
    if (pve) adjustLayoutMwcy();
    const auto streak = detailTitleText(constants->getGameSKWithCode(game->sk));
    const auto multi = detailTitleText(constants->getGameSMWithCode(game->sm));
    std::vector<DetailRow> rows;
    if (pve) {
        // Four rows for the PVE modes. The counter kba is labelled "占领资源点" here and "摧毁兵营" in the
        // other table, so its meaning depends on the mode.
        rows = {{"击杀英雄", std::to_string(game->kha), "承受伤害", std::to_string(game->sd)},
                {"死亡", std::to_string(game->da), "输出伤害", std::to_string(game->opd)},
                {"助攻", std::to_string(game->saa), "占领资源点", std::to_string(game->kba)},
                {"最高连杀", streak, "最高多杀", multi}};
    } else {
        rows = {{"击杀英雄", std::to_string(game->kha), "承受伤害", std::to_string(game->sd)},
                {"死亡", std::to_string(game->da), "获得金钱", std::to_string(game->gameGold)},
                {"助攻", std::to_string(game->saa), "摧毁防御塔", std::to_string(game->kea)},
                {"最高连杀", streak, "摧毁兵营", std::to_string(game->kba)},
                {"最高多杀", multi, "击杀小兵", std::to_string(game->ksa)},
                {"输出伤害", std::to_string(game->opd), "击杀中立怪", std::to_string(game->kna)}};
    }
    // Runs over the full table and not just the rows present, so a PVE record blanks the last two
    // lines that a previous record may have filled.
    for (std::size_t r = 0; r < kSlots; ++r) {
        const bool filled = r < rows.size();
        leftTitleLabels_[r]->setText(filled ? rows[r].leftName : "");
        leftInfoLabels_[r]->setText(filled ? rows[r].leftValue : "");
        rightTitleLabels_[r]->setText(filled ? rows[r].rightName : "");
        rightInfoLabels_[r]->setText(filled ? rows[r].rightValue : "");
    }
    if (pve) lookUpIcons({game->eq1, game->eq2, game->eq3}, true);
    else lookUpIcons({game->eq1, game->eq2, game->eq3, game->eq4, game->eq5, game->eq6}, false);
}

// Clears the icons, reads the addresses in the background and starts the image loads back on the
// main queue. The counter is used without a lock, so this has to be called on the main queue too.
void OVGainsDetailView::lookUpIcons(const std::vector<std::int64_t>& codes, bool heroes) {
    // Each fill takes a new number. If record A took 1 and record B then took 2, A's late result
    // still carries 1 and is dropped.
    const auto generation = ++fillGeneration_;
    for (const auto& icon : equitpImgs_) {
        // Cancelled before the image is cleared, so that a download still running for the previous
        // record does not fill the emptied icon.
        UIImageView_WebCache::cancelCurrentImageLoad(icon);
        icon->setImage(nullptr);
    }
    const Weak<OVGainsDetailView> weak = weakSelf<OVGainsDetailView>();
    // The codes are captured by value because the caller passes a temporary list that is gone
    // before the task runs. The weak reference lets the view be destroyed while the lookup is
    // pending.
    DispatchQueue::global()->async([weak, generation, codes, heroes] {
        std::vector<std::string> urls;
        // A code that finds nothing still adds an empty string, which keeps positions matched to
        // slots. If the second code is unknown, urls[1] is empty and urls[2] still belongs to the
        // third icon.
        for (const auto code : codes) {
            if (heroes) {
                const auto hero = OVDBHeroService::getByCode(code);
                urls.push_back(hero ? hero->getIconUrlString() : std::string());
            } else {
                const auto item = OVDBItemService::getItemWithCode(code);
                urls.push_back(item ? item->getIconUrlString() : std::string());
            }
        }
        DispatchQueue::main()->async([weak, generation, urls] {
            auto view = weak.lock();
            // A later record owns the icons now.
            if (!view || view->fillGeneration_ != generation) return;
            // PVE records bring three addresses, so the list's length limits the loop as well as
            // the slot count. Slots with an empty address stay blank.
            for (std::size_t i = 0; i < urls.size() && i < kSlots; ++i) {
                if (!urls[i].empty()) UIImageView_WebCache::setImageWithURL(view->equitpImgs_[i], urls[i]);
            }
        });
    });
}
