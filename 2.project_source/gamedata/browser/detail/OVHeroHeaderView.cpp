/*
 * Lays out the head of a hero page and fills it from a model. didInit builds the views without
 * content, and showContentWithHeroModel later hands them the picture, name, strengths line, prices
 * and ability values. The picture and price strip on the left fix the height of the whole view,
 * and the column on the right fits itself into that height.
 */
#include "gamedata/browser/detail/OVHeroHeaderView.h"

#include "6_util/UIColor+HexString.h"
#include "8_db/hero/OVHeroModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/detail/OVHeroPrice.h"
#include "gamedata/browser/detail/OVHeroSkill.h"
#include "uikit/UIColor.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "widgets/OVLineProgressView.h"

void OVHeroHeaderView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor::clearColor());
    setupLayout();
}

void OVHeroHeaderView::setupLayout() {
    auto self = selfRef<UIView>();
    heroImg_ = New<UIImageView>();
    heroImg_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    heroNameLabel_ = New<UILabel>();
    heroNameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    heroNameLabel_->setFont(UIFont::systemFontOfSize(16));
    heroSkillLabel_ = New<UILabel>();
    heroSkillLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    heroSkillLabel_->setFont(UIFont::systemFontOfSize(12));
    heroSkillView_ = New<OVHeroSkill>();
    heroPriceView_ = New<OVHeroPrice>();
    addSubview(heroImg_);
    addSubview(heroNameLabel_);
    addSubview(heroSkillLabel_);
    addSubview(heroSkillView_);
    addSubview(heroPriceView_);
    makeConstraints(heroImg_, [&](ConstraintMaker& make) {
        make.top().equalTo(self->layoutTop()).offset(20);
        make.left().equalTo(self->layoutLeft()).offset(10);
        make.width().height().equalTo(100);
    });
    makeConstraints(heroPriceView_, [&](ConstraintMaker& make) {
        make.top().equalTo(heroImg_->layoutBottom());
        make.left().equalTo(self->layoutLeft()).offset(10);
        make.width().equalTo(heroImg_->layoutWidth());
        make.height().equalTo(25);
        // Closes the vertical chain that gives the view its height: 20 above, 100 for the picture,
        // 25 for the strip and 20 below make 165.
        make.bottom().equalTo(self->layoutBottom()).offset(-20);
    });
    makeConstraints(heroNameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(heroImg_->layoutTop());
        make.left().equalTo(heroImg_->layoutRight()).offset(10);
        make.width().equalTo(80);
        make.height().equalTo(20);
    });
    makeConstraints(heroSkillLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(heroNameLabel_->layoutBottom()).offset(5);
        make.left().equalTo(heroNameLabel_->layoutLeft());
        make.right().equalTo(self->layoutRight()).offset(-10);
        make.height().equalTo(15);
    });
    // Takes the height left beside the picture. It starts at 20 + 20 + 5 + 15 + 2 = 62 and ends
    // with the price strip at 145, which leaves 83 for four bars that need 80. Making the rows
    // above it taller squeezes the bars.
    makeConstraints(heroSkillView_, [&](ConstraintMaker& make) {
        make.top().equalTo(heroSkillLabel_->layoutBottom()).offset(2);
        make.left().equalTo(heroSkillLabel_->layoutLeft());
        make.right().equalTo(self->layoutRight()).offset(-10);
        make.bottom().equalTo(heroPriceView_->layoutBottom());
    });
}

// Needs no view, so it can be called on its own. An attack type of 1 and a single position named P
// give "擅长：远程 P ", with the closing blank kept.
std::string OVHeroHeaderView::strengthsText(const OVHeroModel& hero) {
    std::string text = "擅长：";
    switch (hero.attack_type) {
    case 0: text += "近战 "; break;
    case 1: text += "远程 "; break;
    // Values other than 0 and 1 are shown as both melee and ranged.
    default: text += "近战 远程 "; break;
    }
    if (hero.heroPositions) {
        for (const auto& position : *hero.heroPositions) {
            // Null entries are skipped; a position without a name still adds its blank.
            if (position) text += position->name.value_or("") + " ";
        }
    }
    return text;
}

void OVHeroHeaderView::showContentWithHeroModel(const Ref<OVHeroModel>& hero) {
    // A null hero leaves whatever was shown before in place.
    if (!hero) return;
    UIImageView_WebCache::setImageWithURL(heroImg_, hero->getIconUrlString());
    heroNameLabel_->setText(hero->name.value_or(""));
    heroSkillLabel_->setText(strengthsText(*hero));
    heroPriceView_->setGoldCost(hero->gold, hero->e_money, hero->isActivity);
    // The meters take a fraction, so an ability of 7 becomes 0.7. Dividing by 10.0 and not 10
    // keeps that fraction for whole-number fields too.
    heroSkillView_->physicalMeter()->setProgress(hero->physical / 10.0);
    heroSkillView_->magicMeter()->setProgress(hero->magic / 10.0);
    heroSkillView_->existenceMeter()->setProgress(hero->existence / 10.0);
    heroSkillView_->difficultMeter()->setProgress(hero->difficult / 10.0);
}
