/*
 * Shows the details of one game: a title bar with the date, a row of badges, then hero picture,
 * mode and result beside the evaluation text. didInit builds the views once, and setData fills
 * them from a model and starts the hero lookup. That lookup leaves the main queue and comes back
 * with the number of the fill that started it, so a late answer cannot overwrite a newer game.
 * Badge styles, badge views and values are tied together by index alone.
 */
#include "gamedata/record/views/OVGainsDescView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/DispatchQueue.h"
#include "gamedata/OVGameConstant.h"
#include "gamedata/OVHistoryGainsModel.h"
#include "gamedata/OVRecordDate.h"
#include "gamedata/browser/detail/OVHeroAttrImageView.h"
#include "gamedata/record/cells/OVGamePlayCell.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

// Here tint and text are both colour strings: tint goes to the badge view, text colours its two
// labels. The caption is name.
struct DescBadgeStyle {
    const char* icon;
    const char* tint;
    const char* text;
    const char* name;
};

// The order must match the values array in setData: experience, gold, duration, score.
constexpr DescBadgeStyle kDescBadges[OVGainsDescView::kBadges] = {
    {"personal_exp_icon", "0x8b3a20", "0xcf5225", "经验"},
    {"personal_exp3_icon", "0xb3641c", "0xcc8407", "金币"},
    {"personal_timer_icon", "0x0e3549", "0x187aa4", "时间"},
    {"personal_level_icon", "0x192534", "0x314b05", "等级分"},
};
// Captions for the same badge positions in PvE modes; icons and colours stay those of the table
// above.
constexpr const char* kDescPveNames[OVGainsDescView::kBadges] = {"荣誉点", "军衔经验", "持续时间", "个人荣誉"};

std::uint64_t descMagnitude(std::int64_t value) {
    // The smallest integer has no positive counterpart: work unsigned.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

}  // namespace

// The pie shows the last two digits as a fraction: 250 gives "+250" and 0.5, -30 gives "-30" and
// 0.3, and 0 gives "+0" with an empty pie.
OVGainsDescView::BadgeValue OVGainsDescView::signedValue(std::int64_t value) {
    const auto magnitude = descMagnitude(value);
    return {(value < 0 ? "-" : "+") + std::to_string(magnitude), static_cast<double>(magnitude % 100) / 100.0};
}

// Both ends are counted in minutes from the epoch, so a game across midnight works out: 23:50 to
// 00:10 the next day is 20. If either time cannot be read there is no result, and the result is
// negative when the end lies before the start.
std::optional<std::int64_t> OVGainsDescView::durationMinutes(std::int64_t gameTime, std::int64_t endTime) {
    const auto start = OVRecordDate::fromMinuteDigits(gameTime);
    const auto end = OVRecordDate::fromMinuteDigits(endTime);
    if (!start || !end) return std::nullopt;
    return end->minutesSinceEpoch() - start->minutesSinceEpoch();
}

void OVGainsDescView::didInit() {
    OVView::didInit();
    const unsigned device = UIDevice_Category::currentResolution();
    const auto titleFont = UIFont::systemFontOfSize(device == 6 ? 15 : (device == 7 ? 16 : 13));
    const auto self = selfRef<UIView>();

    descView_ = New<UIView>();
    descView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xefefef"));
    descLabel_ = New<UILabel>();
    descLabel_->setText("详细信息");
    descLabel_->setFont(titleFont);
    descLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    dateLabel_ = New<UILabel>();
    dateLabel_->setFont(titleFont);
    dateLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    addSubview(descView_);
    descView_->addSubview(descLabel_);
    descView_->addSubview(dateLabel_);
    makeConstraints(descView_, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(self);
        make.height().equalTo(35);
    });
    makeConstraints(descLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(descView_).offset(10);
        make.top().bottom().equalTo(descView_);
    });
    makeConstraints(dateLabel_, [&](ConstraintMaker& make) {
        make.right().equalTo(descView_).offset(-20);
        make.top().bottom().equalTo(descView_);
    });

    // Holds the slot to the left, to which the next one is attached. After the loop it is the last
    // slot, and since all slots share top and height its bottom edge is that of the whole row.
    Ref<UIView> previous;
    for (std::size_t i = 0; i < kBadges; ++i) {
        auto slot = New<UIView>();
        addSubview(slot);
        makeConstraints(slot, [&](ConstraintMaker& make) {
            if (previous) make.left().equalTo(previous->layoutRight());
            else make.left().equalTo(self);
            make.top().equalTo(descView_->layoutBottom());
            // Each slot takes a quarter of the width: 80 points in a view 320 wide, where the
            // badge of 60 by 90 is centred.
            make.width().equalTo(self->layoutWidth()).multipliedBy(0.25);
            make.height().equalTo(120);
        });
        const auto& style = kDescBadges[i];
        auto badge = New<OVHeroAttrImageView>(UIImage_Orvyn::ovImageNamed(style.icon),
                                              UIColor_HexString::colorWithHexString(style.tint), 0, style.name);
        badge->label()->setTextColor(UIColor_HexString::colorWithHexString(style.text));
        badge->dataLabel()->setTextColor(UIColor_HexString::colorWithHexString(style.text));
        slot->addSubview(badge);
        makeConstraints(badge, [&](ConstraintMaker& make) {
            make.size().equalTo(CGSize{60, 90});
            make.center().equalTo(slot);
        });
        attrViewArray_[i] = badge;
        previous = slot;
    }
    auto line = New<UIView>();
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    addSubview(line);
    makeConstraints(line, [&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        make.top().equalTo(previous->layoutBottom());
        make.height().equalTo(1);
    });

    auto info = New<UIView>();
    addSubview(info);
    // The lower block is split 0.625 to 0.375, and both parts are 0.375 of the width high. In a
    // view 320 wide that is 200 by 120 here and 120 by 120 for the evaluation text.
    makeConstraints(info, [&](ConstraintMaker& make) {
        make.left().equalTo(self);
        make.top().equalTo(previous->layoutBottom());
        make.width().equalTo(self->layoutWidth()).multipliedBy(0.625);
        make.height().equalTo(self->layoutWidth()).multipliedBy(0.375);
    });
    headerImg_ = New<UIImageView>();
    headerImg_->layer()->setBorderWidth(0.5);
    headerImg_->layer()->setBorderColor(UIColor::whiteColor());
    headerImg_->setClipsToBounds(true);
    mapLabel_ = New<UILabel>();
    mapLabel_->setFont(titleFont);
    mapLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    resultImg_ = New<UIImageView>();
    info->addSubview(headerImg_);
    info->addSubview(mapLabel_);
    info->addSubview(resultImg_);
    makeConstraints(headerImg_, [&](ConstraintMaker& make) {
        make.left().equalTo(info).offset(15);
        make.top().equalTo(info).offset(25);
        make.bottom().equalTo(info).offset(-25);
        // Width follows height to keep the picture square: a block 120 high leaves 70 after the
        // two margins of 25, so the picture is 70 by 70.
        make.width().equalTo(headerImg_->layoutHeight());
        make.centerY().equalTo(info);
    });
    // Mode name and result picture sit 10 points above and below the picture's centre line, which
    // leaves a gap of 20 between them.
    makeConstraints(mapLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(headerImg_->layoutRight()).offset(15);
        make.bottom().equalTo(headerImg_->layoutCenterY()).offset(-10);
    });
    makeConstraints(resultImg_, [&](ConstraintMaker& make) {
        make.left().equalTo(headerImg_->layoutRight()).offset(15);
        make.top().equalTo(headerImg_->layoutCenterY()).offset(10);
    });

    judgeBackView_ = New<UILabel>();
    judgeBackView_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    judgeBackView_->setFont(UIFont::systemFontOfSize(13));
    judgeBackView_->setTextAlignment(NSTextAlignment::Center);
    // Zero means no limit on lines, so a long evaluation wraps.
    judgeBackView_->setNumberOfLines(0);
    addSubview(judgeBackView_);
    makeConstraints(judgeBackView_, [&](ConstraintMaker& make) {
        make.right().equalTo(self);
        make.top().equalTo(previous->layoutBottom());
        make.width().equalTo(self->layoutWidth()).multipliedBy(0.375);
        make.height().equalTo(self->layoutWidth()).multipliedBy(0.375);
    });
}

// Lets the content decide the view's height: 35 for the title bar, 120 for the badges and 0.375 of
// the width, which makes 275 at a width of 320. It needs the views from didInit.
void OVGainsDescView::setBottomAttr() {
    const auto self = selfRef<UIView>();
    makeConstraints(self, [&](ConstraintMaker& make) { make.bottom().equalTo(judgeBackView_->layoutBottom()); });
}

void OVGainsDescView::setData(const Ref<NSObject>& data) {
    const auto game = std::dynamic_pointer_cast<OVHistoryGainsModel>(data);
    // Null or a model of another type is ignored, and the view keeps what it showed.
    if (!game) return;
    const auto constants = OVGameConstant::sharedInstance();
    const auto mode = constants->getGameModeWithCode(game->gameMode);
    mapLabel_->setText(mode.empty() ? "战斗地图" : mode);
    dateLabel_->setText(OVGamePlayCell::startTimeText(game->gameTime));
    const auto resultImage = constants->gameResultImgWithCode(game->result);
    // Without a picture for the result the image is cleared, so the one from an earlier game does
    // not remain.
    resultImg_->setImage(resultImage.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(resultImage));
    judgeBackView_->setText(constants->getEvaluatesStrWithState(game->evaluateState));
    lookUpHero(game->heroType);

    const bool pve = isPveMode(game->gameMode);
    // Each badge shows one field, sign, digits and pie alike.
    const BadgeValue values[] = {signedValue(game->exp), signedValue(game->platGold), {}, signedValue(game->score)};
    for (std::size_t i = 0; i < kBadges; ++i) {
        const auto& badge = attrViewArray_[i];
        badge->setAttrText(pve ? kDescPveNames[i] : kDescBadges[i].name);
        BadgeValue value = values[i];
        // The duration is shown without a sign: 125 minutes give "125" and a pie of 0.25. When
        // either time cannot be read, the badge shows "--" and an empty pie.
        if (i == 2) {
            const auto minutes = durationMinutes(game->gameTime, game->endTime);
            value = minutes ? BadgeValue{std::to_string(descMagnitude(*minutes)),
                                         static_cast<double>(descMagnitude(*minutes) % 100) / 100.0}
                            : BadgeValue{"--", 0};
        }
        badge->dataLabel()->setText(value.text);
        badge->setProgress(value.pie);
    }
}

void OVGainsDescView::lookUpHero(std::int64_t heroType) {
    // Each fill takes a new number. If game A's lookup started as 1 and game B's as 2, A's answer
    // finds 2 in the view and is dropped.
    const auto generation = ++fillGeneration_;
    const Weak<OVGainsDescView> weak = weakSelf<OVGainsDescView>();
    // The database is read off the main queue so that the interface does not wait for it. The weak
    // reference lets the view go away in the meantime.
    DispatchQueue::global()->async([weak, generation, heroType] {
        const auto hero = OVDBHeroService::getByCode(heroType);
        const std::string url = hero ? hero->getIconUrlString() : std::string();
        // Views may be touched only on the main thread, so both the check and the image loading
        // happen there.
        DispatchQueue::main()->async([weak, generation, url] {
            auto view = weak.lock();
            if (!view || view->fillGeneration_ != generation || url.empty()) return;
            UIImageView_WebCache::setImageWithURL(view->headerImg_, url);
        });
    });
}
