/*
 * Lays out a table cell for one skill: an avatar with the name and up to three short lines beside
 * it, then the description and a tip below. didInit creates the views, constrains them and then
 * sets the fonts; setContentWithSkillModel fills the texts and can be repeated when the cell is
 * reused. The constraints run from the top of the content view to its bottom, so the row height
 * can be measured from the texts. The avatar's picture isn't set here, just its background.
 */
#include "gamedata/browser/detail/OVHeroSkillCell.h"

#include <vector>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "8_db/hero/OVSkillModel.h"
#include "foundation/StringUtil.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "uikit/UIColor.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVHeroSkillCell::didInit() {
    UITableViewCell::didInit();
    setBackgroundColor(UIColor::clearColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    createSubViews();
    // Has to come after createSubViews, since it sets fonts on the labels made there.
    setAttr();
}

void OVHeroSkillCell::createSubViews() {
    const auto& content = contentView();
    auto black = UIColor_HexString::colorWithHexString("0x000000");
    avatarImageView_ = New<UIImageView>();
    avatarImageView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    auto makeLabel = [&] {
        auto label = New<UILabel>();
        // A starting size; setAttr replaces it with one that depends on the device.
        label->setFont(UIFont::systemFontOfSize(10));
        label->setTextColor(black);
        return label;
    };
    nameLabel_ = makeLabel();
    coolDownLabel_ = makeLabel();
    rangeLabel_ = makeLabel();
    expendMpLabel_ = makeLabel();
    descriptionLabel_ = makeLabel();
    descriptionLabel_->setNumberOfLines(0);
    tipLabel_ = makeLabel();
    tipDetailLabel_ = makeLabel();
    tipDetailLabel_->setNumberOfLines(0);
    tipDetailLabel_->setTextColor(UIColor_HexString::colorWithRed(77, 161, 86));
    for (const Ref<UIView>& part : std::initializer_list<Ref<UIView>>{avatarImageView_, nameLabel_, coolDownLabel_,
                                                                       rangeLabel_, expendMpLabel_, descriptionLabel_,
                                                                       tipLabel_, tipDetailLabel_}) {
        content->addSubview(part);
    }
    makeConstraints(avatarImageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(content->layoutTop()).offset(5);
        make.left().equalTo(content->layoutLeft()).offset(5);
        make.width().height().equalTo(70);
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(avatarImageView_->layoutTop());
        make.left().equalTo(avatarImageView_->layoutRight()).offset(5);
        make.right().equalTo(content->layoutRight()).offset(-5);
        make.height().equalTo(20);
    });
    // Chains the three lines under the name, with a gap of 10 before the first and 5 before the
    // others. The name ends at 25, so the lines cover 35 to 45, 50 to 60 and 65 to 75, and the
    // last one ends level with the avatar, which spans 5 to 75.
    Ref<UILabel> above = nameLabel_;
    double gap = 10;
    for (const auto& line : {coolDownLabel_, rangeLabel_, expendMpLabel_}) {
        makeConstraints(line, [&](ConstraintMaker& make) {
            make.top().equalTo(above->layoutBottom()).offset(gap);
            make.left().equalTo(avatarImageView_->layoutRight()).offset(5);
            make.right().equalTo(content->layoutRight()).offset(-5);
            make.height().equalTo(10);
        });
        above = line;
        gap = 5;
    }
    makeConstraints(descriptionLabel_, [&](ConstraintMaker& make) {
        // Hangs from the avatar, not from the last short line, so hiding lines doesn't move the
        // description.
        make.top().equalTo(avatarImageView_->layoutBottom()).offset(10);
        make.left().equalTo(avatarImageView_->layoutLeft());
        make.right().equalTo(content->layoutRight()).offset(-5);
        make.height().greaterThanOrEqualTo(0);
    });
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(descriptionLabel_->layoutBottom()).offset(10);
        make.left().equalTo(avatarImageView_->layoutLeft());
        make.height().equalTo(15);
        make.width().equalTo(OVGameDeviceSizes::pick(60, 70, 77));
    });
    makeConstraints(tipDetailLabel_, [&](ConstraintMaker& make) {
        // The tip text starts level with its caption and may grow downwards, so it is this label
        // and not the caption that reaches for the cell's bottom.
        make.top().equalTo(tipLabel_->layoutTop());
        make.left().equalTo(tipLabel_->layoutRight()).offset(5);
        make.right().equalTo(content->layoutRight()).offset(-5);
        // Below required: a cell made at the default row height before the
        // table gives it its measured one does not conflict.
        make.bottom().equalTo(content->layoutBottom()).offset(-5).priority(999);
        // At least as high as the caption beside it. With an empty description and a one-line tip
        // of 15, the cell comes to 5 + 70 + 10 + 0 + 10 + 15 + 5 = 115.
        make.height().greaterThanOrEqualTo(15);
    });
}

void OVHeroSkillCell::setAttr() {
    nameLabel_->setFont(UIFont::systemFontOfSize(OVGameDeviceSizes::pick(14, 16, 18)));
    const double size = OVGameDeviceSizes::pick(11, 13, 14);
    for (const auto& label : {coolDownLabel_, rangeLabel_, expendMpLabel_, descriptionLabel_, tipLabel_,
                              tipDetailLabel_}) {
        label->setFont(UIFont::systemFontOfSize(size));
    }
}

// Decides whether a value deserves a line: its integer value must be 1 or more, so "0" is left out
// and "8" is shown. The check doesn't alter the text, which is displayed as stored.
bool OVHeroSkillCell::showsSkillValue(const std::string& text) { return str::integerValue(text) >= 1; }

void OVHeroSkillCell::setContentWithSkillModel(const OVSkillModel& skill) {
    // The brackets are added even when the skill has no key, and then stand empty.
    nameLabel_->setText(skill.name.value_or("") + "（" + skill.skillKey.value_or("") + "）");
    // Collects the lines worth showing in a fixed order: cooldown, range, cost. A missing field
    // becomes an empty string and goes through the same check as the rest.
    std::vector<std::string> shown;
    const std::string cooldown = skill.skill_CD.value_or("");
    const std::string range = skill.distance.value_or("");
    const std::string cost = skill.expend_MP.value_or("");
    if (showsSkillValue(cooldown)) {
        shown.push_back(NSBundle_Orvyn::ovLocalizedString("Hero_skill_cold") + "：" + cooldown + " " +
                        NSBundle_Orvyn::ovLocalizedString("second"));
    }
    if (showsSkillValue(range)) shown.push_back(NSBundle_Orvyn::ovLocalizedString("Hero_skill_distance") + "：" + range);
    if (showsSkillValue(cost)) shown.push_back(NSBundle_Orvyn::ovLocalizedString("Hero_skill_expendMp") + "：" + cost);
    // The labels are filled from the top without gaps, so a label's name doesn't tell what it
    // holds. For a skill with no cooldown, a range of 600 and a cost of 80, coolDownLabel_ shows
    // the range, rangeLabel_ the cost, and expendMpLabel_ is hidden.
    const Ref<UILabel> lines[] = {coolDownLabel_, rangeLabel_, expendMpLabel_};
    for (std::size_t i = 0; i < 3; ++i) {
        // Visibility and text are both set for every label, used or not, so a reused cell doesn't
        // keep a line from its previous skill.
        lines[i]->setHidden(i >= shown.size());
        lines[i]->setText(i < shown.size() ? shown[i] : std::string());
    }
    descriptionLabel_->setText(skill.desc.value_or(""));
    tipLabel_->setText(NSBundle_Orvyn::ovLocalizedString("Hero_skill_tip"));
    const std::string tip = skill.tip.value_or("");
    // A missing tip and an empty one are treated alike and show the localized word for none.
    tipDetailLabel_->setText(tip.empty() ? NSBundle_Orvyn::ovLocalizedString("none") : tip);
}
