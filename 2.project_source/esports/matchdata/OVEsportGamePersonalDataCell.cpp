/*
 * Shows two players face to face, one from each team, taken from the same position in both teams'
 * player lists. setupLayout has to run before setLeftData, because leftSide and rightSide bundle
 * the labels it creates. setLeftData resets both sides to placeholders and then lets fillSide
 * write whichever side has a player, with percentages from sharesOfPlayer. fillSide also stores
 * the hero's code in the cell, where a later tap picks it up and reportHero turns it into a hero
 * for the block.
 */
#include "esports/matchdata/OVEsportGamePersonalDataCell.h"

#include <algorithm>
#include <string>

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/model/OVEsportTeamMatchOffDataModel.h"
#include "esports/model/OVEsportTeamMatchOffPersonalDataModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVEsportGamePersonalDataCell);

namespace {
constexpr const char* kPersonalCellLeftColor = "0xd82a0f";
constexpr const char* kPersonalCellRightColor = "0x36a6fa";

Ref<UILabel> personalCellLabel(const char* hex, bool rightAligned) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(14));
    // A null colour leaves the label's default; the first line of each side is made this way
    // because fillSide gives it coloured text.
    if (hex) label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    label->setTextAlignment(rightAligned ? NSTextAlignment::Right : NSTextAlignment::Left);
    return label;
}

Ref<UIImageView> personalCellHeroView(const char* hex) {
    auto imageView = New<UIImageView>();
    imageView->layer()->setBorderWidth(2);
    imageView->layer()->setBorderColor(UIColor_HexString::colorWithHexString(hex));
    // Image views ignore touches by default, so the tap recognizer would not fire without this.
    imageView->setUserInteractionEnabled(true);
    return imageView;
}
}  // namespace

OVEsportGamePersonalDataCell::OVEsportGamePersonalDataCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

long OVEsportGamePersonalDataCell::percentOf(double share) {
    // NaN reads 0 rather than reaching the integer conversion.
    if (!(share > 0)) return 0;
    // A share above 1 is possible when a teammate's negative figure shrinks the total: 100 and -50
    // make 100 / 50 = 2, shown as 100.
    const float clamped = std::clamp(static_cast<float>(share), 0.0f, 1.0f);
    // Truncates rather than rounds: three equal shares read 33 each and add up to 99.
    return static_cast<long>(clamped * 100.0f);
}

std::optional<OVEsportGamePersonalDataCell::Shares> OVEsportGamePersonalDataCell::sharesOfPlayer(
    const OVEsportTeamMatchOffDataModel& team, std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= team.personalData.size()) return std::nullopt;
    const auto& player = team.personalData[static_cast<std::size_t>(index)];
    if (!player) return std::nullopt;
    // Float sums cannot overflow the way 64-bit integers could; above 2^24 they lose exact units,
    // which a whole percentage hardly shows.
    float teamOutput = 0;
    float teamMoney = 0;
    for (const auto& entry : team.personalData) {
        // Null teammates are left out of the totals. Outputs of 2500, 5000 and 2500 add up to
        // 10000 and give the first player 25.
        if (!entry) continue;
        teamOutput += static_cast<float>(entry->output);
        teamMoney += static_cast<float>(entry->money);
    }
    Shares shares;
    if (teamOutput != 0) shares.output = percentOf(static_cast<double>(player->output) / teamOutput);
    if (teamMoney != 0) shares.economy = percentOf(static_cast<double>(player->money) / teamMoney);
    return shares;
}

const Ref<UIImageView>& OVEsportGamePersonalDataCell::leftImg() {
    // Created once, so refilling the cell does not add further tap recognizers.
    if (!leftImg_) leftImg_ = heroImageView(true);
    return leftImg_;
}

const Ref<UIImageView>& OVEsportGamePersonalDataCell::rightImg() {
    if (!rightImg_) rightImg_ = heroImageView(false);
    return rightImg_;
}

Ref<UIImageView> OVEsportGamePersonalDataCell::heroImageView(bool left) {
    auto imageView = personalCellHeroView(left ? kPersonalCellLeftColor : kPersonalCellRightColor);
    // The cell owns the picture, which holds the recognizer and its closure, so a strong capture
    // would be a cycle and keep the cell alive.
    Weak<OVEsportGamePersonalDataCell> weak = selfRef<OVEsportGamePersonalDataCell>();
    imageView->addGestureRecognizer(New<UITapGestureRecognizer>([weak, left](UIGestureRecognizer&) {
        auto self = weak.lock();
        if (!self) return;
        if (left) {
            self->leftHeroTap();
        } else {
            self->rightHeroTap();
        }
    }));
    return imageView;
}

void OVEsportGamePersonalDataCell::setupLayout() {
    // Lets reportHero ignore taps that come before the first data.
    leftHeroCode_ = rightHeroCode_ = kNoHero;
    leftLabel1_ = personalCellLabel(nullptr, false);
    leftLabel2_ = personalCellLabel("0x666666", false);
    leftLabel3_ = personalCellLabel("0x666666", false);
    leftName_ = personalCellLabel(kPersonalCellLeftColor, false);
    rightLabel1_ = personalCellLabel(nullptr, true);
    rightLabel2_ = personalCellLabel("0x666666", true);
    rightLabel3_ = personalCellLabel("0x666666", true);
    rightName_ = personalCellLabel(kPersonalCellRightColor, true);
    const auto& content = contentView();
    for (const Ref<UIView>& view : std::initializer_list<Ref<UIView>>{
             leftImg(), leftName_, leftLabel1_, leftLabel2_, leftLabel3_, rightImg(), rightName_, rightLabel1_,
             rightLabel2_, rightLabel3_}) {
        content->addSubview(view);
    }

    // The picture spans 12 to 72 points from the top, so the name below it starts at 78.
    makeConstraints(leftImg_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{60, 60});
        make.left().equalTo(content).offset(20);
        make.top().equalTo(content).offset(12);
    });
    makeConstraints(leftName_, [&](ConstraintMaker& make) {
        make.top().equalTo(leftImg_->layoutBottom()).offset(6);
        make.left().equalTo(leftImg_);
    });
    makeConstraints(leftLabel1_, [&](ConstraintMaker& make) {
        make.left().equalTo(leftImg_->layoutRight()).offset(6);
        make.top().equalTo(leftImg_);
    });
    makeConstraints(leftLabel2_, [&](ConstraintMaker& make) {
        make.left().equalTo(leftImg_->layoutRight()).offset(6);
        make.top().equalTo(leftLabel1_->layoutBottom()).offset(5);
    });
    makeConstraints(leftLabel3_, [&](ConstraintMaker& make) {
        make.left().equalTo(leftImg_->layoutRight()).offset(6);
        make.top().equalTo(leftLabel2_->layoutBottom()).offset(5);
    });

    // Mirrors the left side; the offsets are negative because they count inwards from the right.
    makeConstraints(rightImg_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{60, 60});
        make.right().equalTo(content).offset(-20);
        make.top().equalTo(content).offset(12);
    });
    makeConstraints(rightName_, [&](ConstraintMaker& make) {
        make.top().equalTo(rightImg_->layoutBottom()).offset(6);
        make.right().equalTo(rightImg_);
    });
    makeConstraints(rightLabel1_, [&](ConstraintMaker& make) {
        make.right().equalTo(rightImg_->layoutLeft()).offset(-6);
        make.top().equalTo(rightImg_);
    });
    makeConstraints(rightLabel2_, [&](ConstraintMaker& make) {
        make.right().equalTo(rightImg_->layoutLeft()).offset(-6);
        make.top().equalTo(rightLabel1_->layoutBottom()).offset(5);
    });
    makeConstraints(rightLabel3_, [&](ConstraintMaker& make) {
        make.right().equalTo(rightImg_->layoutLeft()).offset(-6);
        make.top().equalTo(rightLabel2_->layoutBottom()).offset(5);
    });
}

OVEsportGamePersonalDataCell::Side OVEsportGamePersonalDataCell::leftSide() {
    // The returned side carries a pointer to the cell's own code field, so it must not outlive the
    // cell.
    return {leftImg(), leftLabel1_, leftLabel2_, leftLabel3_, leftName_, &leftHeroCode_};
}

OVEsportGamePersonalDataCell::Side OVEsportGamePersonalDataCell::rightSide() {
    return {rightImg(), rightLabel1_, rightLabel2_, rightLabel3_, rightName_, &rightHeroCode_};
}

// Wipes what a reused cell showed before. The running image load is cancelled first so that it
// cannot overwrite the placeholder later, and the code is cleared so that a tap cannot report the
// previous hero.
void OVEsportGamePersonalDataCell::resetSide(const Side& side) {
    UIImageView_WebCache::cancelCurrentImageLoad(side.image);
    side.image->setImage(UIImage_Orvyn::ovImageNamed("default_info_img"));
    side.image->setAccessibilityLabel("英雄头像");
    side.label1->setText("0-0-0");
    side.label2->setText("输出:");
    side.label3->setText("经济:");
    side.name->setText("");
    *side.heroCode = kNoHero;
}

void OVEsportGamePersonalDataCell::fillSide(const Side& side, const OVEsportTeamMatchOffDataModel* team,
                                            std::int64_t index) {
    const auto shares = team ? sharesOfPlayer(*team, index) : std::nullopt;
    if (!shares) return;
    // Needs no checks of its own: a value in shares means that the team exists, the index is in
    // range and the entry is not null.
    const auto& player = team->personalData[static_cast<std::size_t>(index)];
    *side.heroCode = player->heroCode;

    // The code is kept even if this lookup finds nothing; the picture then stays the placeholder
    // while the figures are still filled in.
    if (const auto hero = OVDBHeroService::getByCode(player->heroCode)) {
        UIImageView_WebCache::setImageWithURL(side.image, hero->getIconUrlString(),
                                              UIImage_Orvyn::ovImageNamed("default_info_img"));
        side.image->setAccessibilityLabel(hero->name.value_or(""));
    }
    // Pieces, sizes and colours are parallel lists. 3 kills, 1 death and 7 assists become "3",
    // "-1-" and "7"; the two side colours here tell kills from assists and are the same for both
    // teams.
    side.label1->setAttributedText(OVStrUtil::genAttributeStringWithStrs(
        {std::to_string(player->kill), "-" + std::to_string(player->death) + "-", std::to_string(player->assists)},
        std::vector<std::string>{"14", "14", "14"},
        std::vector<std::string>{kPersonalCellLeftColor, "0x666666", kPersonalCellRightColor}));
    side.label2->setText("输出:" + std::to_string(shares->output) + "%");
    side.label3->setText("经济:" + std::to_string(shares->economy) + "%");
    side.name->setText((team->team ? team->team->name : std::string()) + "、" + player->player);
}

void OVEsportGamePersonalDataCell::setLeftData(const OVEsportTeamMatchOffDataModel* left,
                                               const OVEsportTeamMatchOffDataModel* right, std::int64_t index) {
    const Side sides[] = {leftSide(), rightSide()};
    // Both sides are cleared before filling, so a null team or a shorter player list shows
    // placeholders: with five players on the left and six on the right, index 5 fills the right
    // side alone.
    for (const Side& side : sides) resetSide(side);
    fillSide(sides[0], left, index);
    fillSide(sides[1], right, index);
}

void OVEsportGamePersonalDataCell::reportHero(std::int64_t code) const {
    // Taps on a placeholder side or without a block end here; a code the lookup cannot find is
    // dropped below.
    if (code == kNoHero || !clickHeroBlock_) return;
    if (const auto hero = OVDBHeroService::getByCode(code)) clickHeroBlock_(hero);
}

// Reads the code at tap time, so a reused cell reports the hero it was last filled with.
void OVEsportGamePersonalDataCell::leftHeroTap() { reportHero(leftHeroCode_); }

void OVEsportGamePersonalDataCell::rightHeroTap() { reportHero(rightHeroCode_); }
