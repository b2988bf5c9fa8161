/*
 * Shows a battle hero whose name and icon address are looked up by hero code in the local hero
 * database. setData starts the lookup on a background queue and returns at once; the result comes
 * back to the main queue, which updates the views. A generation counter ties each result to the
 * fill that asked for it, so a reused row isn't overwritten by a late answer.
 */
#include "gamedata/record/cells/OVPersonalRpgHeroCell.h"

#include <string>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/DispatchQueue.h"
#include "gamedata/OVRPGDataBattleHerosModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVPersonalRpgHeroCell::setupLayout() {
    const unsigned device = UIDevice_Category::currentResolution();
    // Resolution classes 6 and 7 get a larger picture; any other value falls back to 35 points.
    const double side = device == 6 ? 41 : (device == 7 ? 45 : 35);
    auto content = contentView();
    imgView_ = New<UIImageView>();
    nameLabel_ = New<UILabel>();
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    nameLabel_->setFont(UIFont::systemFontOfSize(14));
    levelLabel_ = New<UILabel>();
    levelLabel_->setTextColor(UIColor::orangeColor());
    levelLabel_->setFont(UIFont::systemFontOfSize(14));
    content->addSubview(imgView_);
    content->addSubview(nameLabel_);
    content->addSubview(levelLabel_);
    makeConstraints(imgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(20);
        make.centerY().equalTo(content);
        make.size().equalTo(CGSize{side, side});
    });
    auto badge = New<UIImageView>(UIImage_Orvyn::ovImageNamed("personal_game_output"));
    // As a child of the picture the badge moves with it. It overhangs the left and bottom edges by
    // 2 points, and at 38 points it is wider than the smallest picture, so turning on clipping for
    // the picture would cut it.
    imgView_->addSubview(badge);
    makeConstraints(badge, [&](ConstraintMaker& make) {
        make.left().equalTo(imgView_).offset(-2);
        make.bottom().equalTo(imgView_).offset(2);
        make.size().equalTo(CGSize{38, 16});
    });
    auto badgeText = New<UILabel>();
    badgeText->setText("出征");
    badgeText->setFont(UIFont::systemFontOfSize(10));
    badgeText->setTextColor(UIColor::whiteColor());
    badgeText->setTextAlignment(NSTextAlignment::Center);
    badgeText->setAdjustsFontSizeToFitWidth(true);
    badge->addSubview(badgeText);
    makeConstraints(badgeText, [&](ConstraintMaker& make) {
        make.left().equalTo(badge).offset(3);
        make.centerY().equalTo(badge).offset(1);
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(imgView_->layoutRight()).offset(10);
        make.centerY().equalTo(content);
    });
    makeConstraints(levelLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(nameLabel_);
    });
}

void OVPersonalRpgHeroCell::setData(const Ref<NSObject>& data) {
    const auto hero = std::dynamic_pointer_cast<OVRPGDataBattleHerosModel>(data);
    // Null and objects of another type end here, before the counter changes, so a lookup already
    // under way can still fill the row.
    if (!hero) return;
    // If one hero is set with generation 1 and another with 2 before the first lookup returns, the
    // first result finds 2 in the cell and is dropped. The counter is a plain integer that is
    // compared on the main queue, so setData belongs on that queue too.
    const auto generation = ++fillGeneration_;
    // Code and level are copied out, so the background block doesn't hold or read the record.
    const auto type = hero->type;
    const auto level = hero->lev;
    // A weak reference lets the row be destroyed while the lookup runs; the main-queue block then
    // finds nothing to lock and stops.
    const Weak<OVPersonalRpgHeroCell> weak = weakSelf<OVPersonalRpgHeroCell>();
    DispatchQueue::global()->async([weak, generation, type, level] {
        const auto model = OVDBHeroService::getByCode(type);
        // A hero that the database doesn't know yields an empty address and name, yet the level is
        // still shown.
        const std::string url = model ? model->getIconUrlString() : std::string();
        const std::string name = model ? model->name.value_or("") : std::string();
        // Views are touched only on the main queue. Until this block runs, the row keeps its
        // previous contents.
        DispatchQueue::main()->async([weak, generation, url, name, level] {
            auto cell = weak.lock();
            // The row shows another hero now.
            if (!cell || cell->fillGeneration_ != generation) return;
            UIImageView_WebCache::setImageWithURL(cell->imgView_, url);
            cell->nameLabel_->setText(name);
            cell->levelLabel_->setText("LV" + std::to_string(level));
        });
    });
}
