/*
 * Shows one game mode with its badge, stars and score, and switches between two arrangements of
 * the text. setupLayout creates the views, setGameMode then picks the name and the starting badge,
 * and setGameRank finishes the row by reading the stored mode. That order matters, because the
 * same number is shown as a rating or as battle power depending on the mode. Tier and stars come
 * from OVGameRankTier.
 */
#include "gamedata/record/cells/OVPersonalGameModelItemCell.h"

#include <string>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "gamedata/record/cells/OVGameRankTier.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr std::int64_t kModeRowPveMode = 1116;
constexpr std::int64_t kModeRowArenaMode = 1106;

// Returns null for a code without a name, which setGameMode takes as the sign to leave the views
// alone.
const char* modeRowName(std::int64_t mode) {
    switch (mode) {
        case 1101: return "苍澜石阵";
        case 1102: return "裂风谷地";
        case 1106: return "名宿角斗";
        case 1107: return "晚霞要塞";
        case 1116: return "RPG副本";
        default: return nullptr;
    }
}

}  // namespace

void OVPersonalGameModelItemCell::setupLayout() {
    auto content = contentView();
    logo_ = New<UIImageView>();
    mode_ = New<UILabel>();
    mode_->setFont(UIFont::systemFontOfSize(15));
    mode_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    level_ = New<UILabel>();
    level_->setFont(UIFont::systemFontOfSize(13));
    level_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    tipLabel_ = New<UILabel>();
    tipLabel_->setFont(UIFont::systemFontOfSize(11));
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("CEA56F"));
    tipLabel_->setText("开放时间:周一至周五 19:30~22:30 周末 13:30~22:30");
    tipLabel2_ = New<UILabel>();
    tipLabel2_->setFont(UIFont::systemFontOfSize(12));
    tipLabel2_->setTextColor(UIColor_HexString::colorWithHexString("999999"));
    tipLabel2_->setText("(苍澜石阵2200分开放)");
    // The casts give the list a single element type, which a braced list in a range-for needs.
    for (const auto& view : {std::static_pointer_cast<UIView>(logo_), std::static_pointer_cast<UIView>(mode_),
                             std::static_pointer_cast<UIView>(level_), std::static_pointer_cast<UIView>(tipLabel_),
                             std::static_pointer_cast<UIView>(tipLabel2_)}) {
        content->addSubview(view);
    }
    makeConstraints(logo_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(20);
        make.centerY().equalTo(content);
        make.size().equalTo(CGSize{39, 39});
    });
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(logo_->layoutRight()).offset(20);
        make.bottom().equalTo(content).offset(-2);
        make.right().lessThanOrEqualTo(content->layoutRight());
    });
    makeConstraints(tipLabel2_, [&](ConstraintMaker& make) {
        make.left().equalTo(mode_->layoutRight()).offset(2);
        make.bottom().equalTo(mode_->layoutBottom());
    });
    // Gives the name and level labels their first position constraints, so it has to run after
    // they and the badge are in the content view.
    setTipHidden(false);

    arrow_ = New<UIImageView>(CGRect{0, 0, 13, 13});
    setAccessoryView(arrow_);

    for (auto& star : stars_) {
        star = New<UIImageView>();
        content->addSubview(star);
    }
    // The middle star is placed first because the outer two are tied to its sides. Three 10-point
    // stars with two 2-point gaps make 34 points, centred under the 39-point badge.
    makeConstraints(stars_[1], [&](ConstraintMaker& make) {
        make.centerX().equalTo(logo_);
        make.top().equalTo(logo_->layoutBottom()).offset(2);
        make.size().equalTo(CGSize{10, 10});
    });
    makeConstraints(stars_[0], [&](ConstraintMaker& make) {
        make.right().equalTo(stars_[1]->layoutLeft()).offset(-2);
        make.top().equalTo(logo_->layoutBottom()).offset(2);
        make.size().equalTo(CGSize{10, 10});
    });
    makeConstraints(stars_[2], [&](ConstraintMaker& make) {
        make.left().equalTo(stars_[1]->layoutRight()).offset(2);
        make.top().equalTo(logo_->layoutBottom()).offset(2);
        make.size().equalTo(CGSize{10, 10});
    });
}

void OVPersonalGameModelItemCell::setGameMode(std::int64_t mode) {
    gameMode_ = mode;
    const char* name = modeRowName(mode);
    // The code is already stored here, but name, badge and stars keep what an earlier mode gave
    // them.
    if (!name) return;
    mode_->setText(name);
    if (mode == kModeRowPveMode) {
        logo_->setImage(UIImage_Orvyn::ovImageNamed("personal_honor_icon_rpg"));
        setStarHiden(true);
    } else {
        // Tier 0 stands in until setGameRank supplies the badge that matches the rating.
        logo_->setImage(UIImage_Orvyn::ovImageNamed(OVGameRankTier::badgeImageName(0)));
        setStarHiden(false);
    }
}

// Call it after each setGameMode, as the tip, the wording and the badge depend on gameMode_. A
// rating of 2350 gives tier 4, whose floor is 2200; 2350 lies between 2300 and 2400, so two stars
// are lit.
void OVPersonalGameModelItemCell::setGameRank(std::int64_t rank) {
    gameRank_ = rank;
    setTipHidden(gameMode_ != kModeRowArenaMode);
    if (gameMode_ == kModeRowPveMode) {
        level_->setText("平均战斗力 " + std::to_string(rank));
        // Leaving here keeps the RPG icon and the hidden stars that setGameMode set; battle power
        // has no tier.
        return;
    }
    level_->setText("等级分 " + std::to_string(rank));
    const auto tier = OVGameRankTier::tierOf(rank);
    logo_->setImage(UIImage_Orvyn::ovImageNamed(OVGameRankTier::badgeImageName(tier)));
    setStarLightNum(OVGameRankTier::starsOf(rank, tier));
    // A mode code without a name leaves star visibility untouched in setGameMode, so stars hidden
    // by an earlier PVE mode are shown again here.
    setStarHiden(false);
}

void OVPersonalGameModelItemCell::setStarLightNum(std::int64_t count) {
    const auto gray = UIImage_Orvyn::ovImageNamed("personal_game_rank_star_gray");
    const auto light = UIImage_Orvyn::ovImageNamed("personal_game_rank_star_light");
    // Clamped to the stars there are: -1 lights none and 5 lights three.
    const std::int64_t lit = count < 0 ? 0 : (count > 3 ? 3 : count);
    for (std::int64_t i = 0; i < 3; ++i) stars_[static_cast<std::size_t>(i)]->setImage(i < lit ? light : gray);
}

void OVPersonalGameModelItemCell::setStarHiden(bool hidden) {
    for (const auto& star : stars_) star->setHidden(hidden);
}

// Besides hiding both tips it moves the name and level. The constraints are remade, not added, so
// that repeated switches don't leave the two arrangements in conflict.
void OVPersonalGameModelItemCell::setTipHidden(bool hidden) {
    tipLabel_->setHidden(hidden);
    tipLabel2_->setHidden(hidden);
    if (hidden) {
        // Without tips the two lines sit on either side of the badge's centre, 3 points away from
        // it.
        remakeConstraints(mode_, [&](ConstraintMaker& make) {
            make.left().equalTo(logo_->layoutRight()).offset(20);
            make.bottom().equalTo(logo_->layoutCenterY()).offset(-3);
        });
        remakeConstraints(level_, [&](ConstraintMaker& make) {
            make.left().equalTo(logo_->layoutRight()).offset(20);
            make.top().equalTo(logo_->layoutCenterY()).offset(3);
        });
    } else {
        // With tips the pair moves up to free the bottom of the row for the opening hours: the
        // level starts 3 points above the centre and the name ends 4 points above the level.
        remakeConstraints(level_, [&](ConstraintMaker& make) {
            make.left().equalTo(logo_->layoutRight()).offset(20);
            make.top().equalTo(logo_->layoutCenterY()).offset(-3);
        });
        remakeConstraints(mode_, [&](ConstraintMaker& make) {
            make.left().equalTo(logo_->layoutRight()).offset(20);
            make.bottom().equalTo(level_->layoutTop()).offset(-4);
        });
    }
}
