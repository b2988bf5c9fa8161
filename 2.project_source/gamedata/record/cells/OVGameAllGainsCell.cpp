/*
 * Lays out a cell of totals and then fills it: two coloured text lines, a win bar that animates to
 * the share won, and two counters at the bottom. setupLayout creates the views and stores the bar
 * width and font size for the device class; later fills read both, so it must run before didInit
 * styles the views and before data arrives. setProfileData reduces either model type to four
 * numbers for fillTotals. A role profile also sets the badge and the line under it, which
 * setProfileLevel and setRankLevel write too, so the last call wins.
 */
#include "gamedata/record/cells/OVGameAllGainsCell.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/pve/OVDBPveService.h"
#include "8_db/pve/OVPveBattleRankModel.h"
#include "gamedata/OVGainsProfileModel.h"
#include "gamedata/OVProfileAndHistoryScoresModel.h"
#include "gamedata/record/cells/OVGameAllGainsCountView.h"
#include "gamedata/record/cells/OVGameRankTier.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
// Seconds the win bar takes to move from its present width to the new one.
constexpr double kAllGainsBarAnimation = 0.4;
}  // namespace

double OVGameAllGainsCell::barWidthForDevice(unsigned deviceClass) {
    if (deviceClass == 6) return 211;
    if (deviceClass == 7) return 233;
    return 180;
}

// The early return keeps zero out of the division and also guarantees the 0..games range that
// std::clamp needs, as a lower bound above the upper one is undefined. With a 180 point bar, 30
// wins in 40 games give 180 * 30 / 40 = 135; 12 wins in 10 games are cut to 10 and fill all 180.
double OVGameAllGainsCell::fillWidth(double barWidth, std::int64_t wins, std::int64_t games) {
    if (games <= 0) return 0;
    const auto won = std::clamp<std::int64_t>(wins, 0, games);
    return static_cast<double>(static_cast<float>(barWidth) * static_cast<float>(won) / static_cast<float>(games));
}

std::int64_t OVGameAllGainsCell::getRank(std::int64_t rating) { return OVGameRankTier::tierOf(rating); }

void OVGameAllGainsCell::setupLayout() {
    const unsigned device = UIDevice_Category::currentResolution();
    barWidth_ = barWidthForDevice(device);
    // Kept for buildAttributeStr, which puts this size on the text runs of the two totals lines.
    fontSize_ = device == 6 ? 18 : (device == 7 ? 19 : 16);
    auto content = contentView();
    logo_ = New<UIImageView>();
    levelLabel_ = New<UILabel>();
    totalLabel_ = New<UILabel>();
    winLabel_ = New<UILabel>();
    backProgess_ = New<UIImageView>();
    freProgess_ = New<UIImageView>();
    line_ = New<UIView>();
    killView_ = New<OVGameAllGainsCountView>();
    assistView_ = New<OVGameAllGainsCountView>();
    // A braced list in a range-for needs one element type, hence the casts to UIView. All views
    // join the content view before the constraints below tie them to one another, because Auto
    // Layout relates views that share an ancestor.
    for (const auto& view :
         {std::static_pointer_cast<UIView>(logo_), std::static_pointer_cast<UIView>(levelLabel_),
          std::static_pointer_cast<UIView>(totalLabel_), std::static_pointer_cast<UIView>(winLabel_),
          std::static_pointer_cast<UIView>(backProgess_), std::static_pointer_cast<UIView>(freProgess_),
          std::static_pointer_cast<UIView>(line_), std::static_pointer_cast<UIView>(killView_),
          std::static_pointer_cast<UIView>(assistView_)}) {
        content->addSubview(view);
    }
    makeConstraints(logo_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(content).offset(20);
        make.size().equalTo(CGSize{67, 67});
    });
    makeConstraints(levelLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(logo_);
        make.top().equalTo(logo_->layoutBottom()).offset(3);
    });
    makeConstraints(totalLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(logo_->layoutRight()).offset(20);
        make.top().equalTo(logo_);
    });
    makeConstraints(winLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(logo_->layoutRight()).offset(20);
        make.top().equalTo(totalLabel_->layoutBottom()).offset(3);
    });
    makeConstraints(backProgess_, [&](ConstraintMaker& make) {
        make.left().equalTo(logo_->layoutRight()).offset(20);
        make.top().equalTo(winLabel_->layoutBottom()).offset(10);
        make.height().equalTo(20);
        make.width().equalTo(barWidth_);
    });
    // Lies exactly over backProgess_ but starts with no width, so the bar looks empty until
    // fillTotals updates this same width constraint.
    makeConstraints(freProgess_, [&](ConstraintMaker& make) {
        make.left().equalTo(logo_->layoutRight()).offset(20);
        make.top().equalTo(winLabel_->layoutBottom()).offset(10);
        make.height().equalTo(20);
        make.width().equalTo(0);
    });
    makeConstraints(killView_, [&](ConstraintMaker& make) {
        make.left().bottom().equalTo(content);
        make.width().equalTo(content->layoutWidth()).multipliedBy(0.5);
        make.height().equalTo(80);
    });
    makeConstraints(assistView_, [&](ConstraintMaker& make) {
        make.right().bottom().equalTo(content);
        make.width().equalTo(content->layoutWidth()).multipliedBy(0.5);
        make.height().equalTo(80);
    });
    // Hangs on the top of killView_, so the separator follows if the 80 point height of the bottom
    // halves changes.
    makeConstraints(line_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(20);
        make.right().equalTo(content).offset(-20);
        make.height().equalTo(0.5);
        make.bottom().equalTo(killView_->layoutTop());
    });
}

void OVGameAllGainsCell::didInit() {
    // The views must exist once this returns, since the lines below dereference them without a
    // check.
    OVBaseCell::didInit();
    killView_->icon()->setImage(UIImage_Orvyn::ovImageNamed("personal_gain_kill"));
    killView_->descLabel()->setText("击杀英雄总数");
    assistView_->icon()->setImage(UIImage_Orvyn::ovImageNamed("personal_gain_assist"));
    assistView_->descLabel()->setText("助攻英雄总数");
    for (const auto& half : {killView_, assistView_}) {
        half->descLabel()->setFont(UIFont::systemFontOfSize(15));
        half->descLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
        half->countLabel()->setFont(UIFont::systemFontOfSize(15));
    }
    killView_->countLabel()->setTextColor(UIColor_HexString::colorWithHexString("0xf1840d"));
    assistView_->countLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x598808"));
    levelLabel_->setFont(UIFont::systemFontOfSize(13));
    levelLabel_->setTextAlignment(NSTextAlignment::Center);
    totalLabel_->setFont(UIFont::systemFontOfSize(16));
    winLabel_->setFont(UIFont::systemFontOfSize(16));
    backProgess_->setImage(UIImage_Orvyn::ovImageNamed("personal_exp_progress_back"));
    freProgess_->setImage(UIImage_Orvyn::ovImageNamed("personal_exp_progress_fre"));
    line_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
}

// Builds the line from three runs so that the number alone gets the accent colour. For 120 games,
// setTotalTextNum yields "总场数 120 场" with 120 in blue and the rest in black. The spaces around the
// number come from the prefix and suffix.
Ref<NSAttributedString> OVGameAllGainsCell::buildAttributeStr(const std::string& prefix, const std::string& number,
                                                              const std::string& suffix) const {
    const auto font = UIFont::systemFontOfSize(fontSize_);
    NSTextAttributes plain;
    plain.font = font;
    plain.foregroundColor = UIColor::blackColor();
    NSTextAttributes figure;
    figure.font = font;
    figure.foregroundColor = UIColor_HexString::colorWithHexString("0x339bea");
    auto text = NSMutableAttributedString::withString(prefix, plain);
    text->append(number, figure);
    text->append(suffix, plain);
    return text;
}

Ref<NSAttributedString> OVGameAllGainsCell::setTotalTextNum(std::int64_t games) const {
    return buildAttributeStr("总场数 ", std::to_string(games), " 场");
}

Ref<NSAttributedString> OVGameAllGainsCell::setWinTextNum(std::int64_t wins) const {
    return buildAttributeStr("胜利数 ", std::to_string(wins), " 场");
}

// A null pointer fails both casts and so counts as unknown data. The score entry branch leaves
// badge and level line as they were; those stay with setProfileLevel or setRankLevel.
void OVGameAllGainsCell::setProfileData(const Ref<NSObject>& data) {
    if (const auto profile = std::dynamic_pointer_cast<OVGainsProfileModel>(data)) {
        logo_->setImage(UIImage_Orvyn::ovImageNamed("personal_honor_icon_lfgd"));
        // A profile's rating is its score; its level is no rating.
        levelLabel_->setText("等级分:" + std::to_string(profile->score));
        // All four arguments have the same integer type, so the compiler won't notice a swap:
        // games, wins, kills, assists.
        fillTotals(profile->totalGames, profile->wonGames, profile->kha, profile->saa);
    } else if (const auto scores = std::dynamic_pointer_cast<OVProfileAndHistoryScoresModel>(data)) {
        fillTotals(scores->TotalGames, scores->WonGames, scores->KHA, scores->SAA);
    }
}

void OVGameAllGainsCell::fillTotals(std::int64_t games, std::int64_t wins, std::int64_t kills, std::int64_t assists) {
    totalLabel_->setAttributedText(setTotalTextNum(games));
    winLabel_->setAttributedText(setWinTextNum(wins));
    // Settles the layout changes still pending, such as those from the new texts, so that the
    // animation below moves the bar and not the labels as well.
    layoutIfNeeded();
    // Worked out before the animation and captured by value. On device class 7, 55 wins in 100
    // games give 233 * 55 / 100, about 128 points.
    const double width = fillWidth(barWidth_, wins, games);
    // A weak reference keeps the animation block from owning the cell; if the cell is gone by
    // then, the block does nothing.
    const Weak<OVGameAllGainsCell> weak = weakSelf<OVGameAllGainsCell>();
    UIView::animateWithDuration(kAllGainsBarAnimation, [weak, width] {
        auto cell = weak.lock();
        if (!cell) return;
        updateConstraints(cell->freProgess_, [&](ConstraintMaker& make) { make.width().equalTo(width); });
        // Changing a constraint moves nothing by itself; the layout pass has to happen inside the
        // animation block for the new width to be animated.
        cell->layoutIfNeeded();
    });
    killView_->countLabel()->setText(std::to_string(kills));
    assistView_->countLabel()->setText(std::to_string(assists));
}

void OVGameAllGainsCell::setProfileLevel(std::int64_t rating) {
    levelLabel_->setText("等级分:" + std::to_string(rating));
    // The rating is first mapped to a tier by getRank, and the tier then names the badge image.
    logo_->setImage(UIImage_Orvyn::ovImageNamed(OVGameRankTier::badgeImageName(getRank(rating))));
}

void OVGameAllGainsCell::setRankLevel(std::int64_t rankCode) {
    const auto rank = OVDBPveService::getPveBattleRankByCode(rankCode);
    // Checked in this order because each test relies on the one before: a missing rank has no name
    // to read, and a missing name can't be tested for emptiness.
    if (!rank || !rank->name || rank->name->empty()) {
        levelLabel_->setText("军衔: 无");
        // Clears the badge so that a cell filled earlier doesn't show the former rank's icon
        // beside "无".
        logo_->setImage(nullptr);
        return;
    }
    levelLabel_->setText("军衔: " + *rank->name);
    // A rank may have a name but no icon; the name is still shown and the picture is cleared.
    logo_->setImage(rank->icon ? UIImage_Orvyn::ovImageNamed(*rank->icon) : nullptr);
}
