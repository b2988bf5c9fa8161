/*
 * Stacks the parts of the header from top to bottom and fills the level-dependent ones from the
 * hero. A level choice travels from the segment's handler through segmentValueChanged to
 * showPropertiesWithIndex, which formats the texts with textsAtLevel and hands them to the two
 * bars and the grid. Creation uses the same path for the first level, so the order of steps in
 * createSubView matters.
 */
#include "gamedata/browser/detail/OVHeroDetailPropertyTabHeader.h"

#include <cstdint>
#include <cstdio>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/hero/OVHeroModel.h"
#include "gamedata/browser/detail/OVHeroDetailPropertiesView.h"
#include "gamedata/browser/detail/OVHeroDetailPropertyLevelSegment.h"
#include "gamedata/browser/detail/OVHeroFirstPropertyView.h"
#include "gamedata/browser/detail/OVHeroPropertyModel.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "gamedata/browser/shared/OVHeroDetailSectionTitleView.h"
#include "uikit/UIColor.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {
// The cast drops the fraction, so 612.9 gives "612" and -0.5 gives "0". The value has to be finite
// and fit in 64 bits, as the conversion is undefined otherwise.
std::string heroLevelWhole(double value) { return std::to_string(static_cast<std::int64_t>(value)); }

Ref<OVHeroDetailSectionTitleView> heroPropertySectionTitle(const char* key) {
    auto title = New<OVHeroDetailSectionTitleView>();
    title->titleLabel()->setText(NSBundle_Orvyn::ovLocalizedString(key));
    return title;
}

Ref<UILabel> heroLevelBar(unsigned red, unsigned green, unsigned blue) {
    auto label = New<UILabel>();
    label->setBackgroundColor(UIColor_HexString::colorWithRed(red, green, blue));
    label->setFont(UIFont::systemFontOfSize(OVGameDeviceSizes::pick(11, 13, 14)));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(UIColor::whiteColor());
    return label;
}
}  // namespace

// Has to stay in step with the labels given to the segment in createSubView. Any index outside 0
// to 2 gives 18, and so does -1 for no selection.
int OVHeroDetailPropertyTabHeader::levelForIndex(int index) {
    switch (index) {
    case 0: return 5;
    case 1: return 9;
    case 2: return 13;
    default: return 18;
    }
}

OVHeroDetailPropertyTabHeader::LevelTexts OVHeroDetailPropertyTabHeader::textsAtLevel(
    const OVHeroModel* hero, int level, const std::string& perText, const std::string& secondText) {
    // Stands in for a null hero, so the formatting below needs no null checks. It is built once
    // and shared by later calls.
    static const OVHeroModel kEmptyHero;
    const OVHeroModel& h = hero ? *hero : kEmptyHero;
    LevelTexts texts;
    texts.hp = "HP:" + heroLevelWhole(h.getHpAtLevel(level));
    texts.mp = "MP:" + heroLevelWhole(h.getMPAtLevel(level));
    texts.defense = heroLevelWhole(h.getDefenseAtLevel(level));
    char speed[64];
    // Rounded to two decimals, unlike the whole numbers, which are cut: 0.679 becomes "0.68".
    std::snprintf(speed, sizeof speed, "%.2f", h.getAttackSpeedAtLevel(level));
    texts.attackSpeed = std::string(speed) + " " + perText + "／" + secondText;
    texts.attack = heroLevelWhole(h.getMinAttackAtLevel(level)) + "-" + heroLevelWhole(h.getMaxAttackAtLevel(level));
    // Takes no level, so this text is the same for each choice.
    texts.move = heroLevelWhole(h.move);
    return texts;
}

void OVHeroDetailPropertyTabHeader::didInit() {
    OVView::didInit();
    createSubView();
}

void OVHeroDetailPropertyTabHeader::createSubView() {
    auto self = selfRef<UIView>();
    const double titleHeight = OVGameDeviceSizes::pick(30, 35, 38);
    auto bornTitle = heroPropertySectionTitle("Hero_bornAttr");
    firstPropertyView_ = New<OVHeroFirstPropertyView>();
    // The hero comes with the constructor and has no setter, so these values are written once and
    // do not follow the level.
    if (heroModel_) {
        firstPropertyView_->showContenWithPower(heroModel_->power, heroModel_->intelligence, heroModel_->agile);
    } else {
        firstPropertyView_->showContenWithPower(0, 0, 0);
    }
    auto checkTitle = heroPropertySectionTitle("Hero_checkAttr");
    levelView_ = New<OVHeroDetailPropertyLevelSegment>(std::vector<std::string>{"5", "9", "13", "18"});
    Weak<OVHeroDetailPropertyTabHeader> weakSelf = selfRef<OVHeroDetailPropertyTabHeader>();
    // The handler is set before the first selection below, which relies on it to fill the header.
    // It holds the header weakly because the header owns the segment.
    levelView_->setSegmentValueChanged([weakSelf] {
        if (auto header = weakSelf.lock()) header->segmentValueChanged();
    });
    hpLabel_ = heroLevelBar(183, 67, 70);
    mpLabel_ = heroLevelBar(24, 121, 164);
    propertyView_ = New<OVHeroDetailPropertiesView>();
    auto skillTitle = heroPropertySectionTitle("Hero_skill_title");
    // The parts are added before any constraint is made, since constraints between two views need
    // a common ancestor and the HP bar refers to the MP bar.
    for (const Ref<UIView>& part : std::initializer_list<Ref<UIView>>{
             bornTitle, firstPropertyView_, checkTitle, levelView_, hpLabel_, mpLabel_, propertyView_, skillTitle}) {
        addSubview(part);
    }
    makeConstraints(bornTitle, [&](ConstraintMaker& make) {
        make.top().left().right().equalTo(self);
        make.height().equalTo(titleHeight);
    });
    makeConstraints(firstPropertyView_, [&](ConstraintMaker& make) {
        make.top().equalTo(bornTitle->layoutBottom());
        make.left().right().equalTo(self);
        make.height().equalTo(101);
    });
    makeConstraints(checkTitle, [&](ConstraintMaker& make) {
        make.top().equalTo(firstPropertyView_->layoutBottom());
        make.left().right().equalTo(self);
        make.height().equalTo(titleHeight);
    });
    makeConstraints(levelView_, [&](ConstraintMaker& make) {
        make.top().equalTo(checkTitle->layoutBottom()).offset(5);
        make.left().right().equalTo(self);
        make.height().equalTo(40);
    });
    const double barHeight = OVGameDeviceSizes::pick(15, 17, 19);
    // The bars meet without a gap and have equal widths, so each takes half: 160 points each at a
    // width of 320.
    makeConstraints(hpLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft());
        make.top().equalTo(levelView_->layoutBottom()).offset(10);
        make.right().equalTo(mpLabel_->layoutLeft());
        make.width().equalTo(mpLabel_->layoutWidth());
        make.height().equalTo(barHeight);
    });
    makeConstraints(mpLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(hpLabel_->layoutTop());
        make.right().equalTo(self->layoutRight());
        make.height().equalTo(hpLabel_->layoutHeight());
    });
    // Moves the selection from -1 to 0, which runs the handler at once and fills bars and grid. It
    // has to come after both bars and the grid exist, and before the grid is measured, since an
    // empty grid has no rows to give it a height.
    levelView_->setSelectedIndex(0);
    // Four attributes make two rows, so this is 34, 38 or 44. The height can stay fixed because
    // each later level shows the same four attributes.
    const double gridHeight = propertyView_->systemLayoutSizeFittingSize(UILayoutFittingCompressedSize).height;  // rows of fixed height
    makeConstraints(propertyView_, [&](ConstraintMaker& make) {
        make.top().equalTo(hpLabel_->layoutBottom()).offset(10);
        make.left().equalTo(self->layoutLeft()).offset(10);
        make.right().equalTo(self->layoutRight()).offset(-10);
        make.height().equalTo(gridHeight);
    });
    makeConstraints(skillTitle, [&](ConstraintMaker& make) {
        make.top().equalTo(propertyView_->layoutBottom());
        // Tying the last part to the bottom closes the vertical chain, from which the table
        // measures the header. With the first value of each pick it is 30 + 101 + 30 + 5 + 40 + 10
        // + 15 + 10 + 34 + 30 = 305 points.
        make.left().right().bottom().equalTo(self);
        make.height().equalTo(30);
    });
}

void OVHeroDetailPropertyTabHeader::segmentValueChanged() { showPropertiesWithIndex(levelView_->selectedIndex()); }

// Changes texts only: called directly, it leaves the selected circle where it is. To move both,
// set the index on the level segment.
void OVHeroDetailPropertyTabHeader::showPropertiesWithIndex(int index) {
    const auto texts = textsAtLevel(heroModel_.get(), levelForIndex(index), NSBundle_Orvyn::ovLocalizedString("per"),
                                    NSBundle_Orvyn::ovLocalizedString("second"));
    hpLabel_->setText(texts.hp);
    mpLabel_->setText(texts.mp);
    // The grid drops its old cells and builds new ones here, so do not hold on to a cell across a
    // level change.
    propertyView_->setProperties({
        New<OVHeroPropertyModel>("property_level_defense_icon", NSBundle_Orvyn::ovLocalizedString("Hero_defense"),
                                 texts.defense),
        New<OVHeroPropertyModel>("property_level_attack_speed_icon",
                                 NSBundle_Orvyn::ovLocalizedString("Hero_attackSpeed"), texts.attackSpeed),
        New<OVHeroPropertyModel>("property_level_attack_icon", NSBundle_Orvyn::ovLocalizedString("Hero_attackNum"),
                                 texts.attack),
        New<OVHeroPropertyModel>("property_level_speed_icon", NSBundle_Orvyn::ovLocalizedString("Hero_movespeed"),
                                 texts.move),
    });
}
