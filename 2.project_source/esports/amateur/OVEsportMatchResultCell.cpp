/*
 * Draws one reward row and works out its height ahead of time. A reward is a loose JSON-like
 * value, so the file-local readers check each type before use, and rankText and prizeText turn it
 * into the two texts. showReward and cellHeightWithReward both build on these helpers, which keeps
 * the wording that is measured the same as the wording that is drawn. setupLayout has to run
 * before showReward, since it creates the labels and the logo view that showReward fills and
 * constrains again.
 */
#include "esports/amateur/OVEsportMatchResultCell.h"

#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "foundation/ValueAccess.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVEsportMatchResultCell);

namespace S = OVEsportAmateurStyle;

namespace {
// The result points into reward and is valid only as long as that value. A "team" that is missing
// or not an object gives null, which is the one test for a row without a team.
const Value* teamOf(const Value& reward) {
    const Value* team = reward.is_object() ? objectForKey(reward, "team") : nullptr;
    return team && team->is_object() ? team : nullptr;
}

// Takes a text or a whole number: "1" and 1 both give "1". A missing key or another type, a
// fraction included, gives an empty text.
std::string textOf(const Value& reward, const char* key) {
    const Value* v = reward.is_object() ? objectForKey(reward, key) : nullptr;
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number_integer()) return std::to_string(v->get<std::int64_t>());
    return {};
}
}  // namespace

std::string OVEsportMatchResultCell::rankText(const Value& reward) {
    return textOf(reward, "rank") + (teamOf(reward) ? "：" : "奖励：");
}

// Without a team the rank already ends in "奖励：", so the prize stands bare. With one it gets its
// own "奖品：", but only when there is a prize, as an empty result is how the height code sees that
// there is none.
std::string OVEsportMatchResultCell::prizeText(const Value& reward) {
    const std::string good = textOf(reward, "good");
    if (!teamOf(reward)) return good;
    return good.empty() ? std::string() : "奖品：" + good;
}

void OVEsportMatchResultCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    rankLabel_ = S::label("0x333333", 14);
    teamLogoImageView_ = S::line("0xe2e2e2");
    // Image views ignore touches by default in UIKit, so the tap below needs this.
    teamLogoImageView_->setUserInteractionEnabled(true);
    teamLogoImageView_->setAccessibilityLabel("战队LOGO");
    Weak<OVEsportMatchResultCell> weak = weakSelf<OVEsportMatchResultCell>();
    teamLogoImageView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->avatarClick();
    }));
    teamNameLabel_ = S::label("0x333333", 14);
    goodLabel_ = S::label("0x999999", 14);
    goodLabel_->setNumberOfLines(0);
    divider_ = S::line("0xe2e2e2");
    for (const Ref<UIView>& view : std::initializer_list<Ref<UIView>>{
             rankLabel_, teamLogoImageView_, teamNameLabel_, goodLabel_, divider_}) {
        contentView()->addSubview(view);
    }
    makeConstraints(rankLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.centerY().equalTo(teamLogoImageView_);
    });
    makeConstraints(teamLogoImageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(rankLabel_->layoutRight());
        make.top().equalTo(10);
        make.size().equalTo(CGSize{60, 40});
    });
    makeConstraints(teamNameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(teamLogoImageView_->layoutRight()).offset(5);
        make.centerY().equalTo(teamLogoImageView_);
        make.right().lessThanOrEqualTo(-10);
    });
    makeConstraints(goodLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(rankLabel_->layoutRight());
        make.top().equalTo(teamLogoImageView_->layoutBottom()).offset(5);
        make.right().lessThanOrEqualTo(-10);
    });
    makeConstraints(divider_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.right().bottom().equalTo(contentView());
        make.height().equalTo(0.5);
    });
}

void OVEsportMatchResultCell::showReward(const Value& reward) {
    // This copy is what avatarClick hands on later, when the caller's value may be gone.
    reward_ = reward;
    const Value* team = teamOf(reward);
    const std::string rank = rankText(reward);
    const CGFloat rankWidth = S::textWidth(rank, 14) + 1;
    rankLabel_->setText(rank);
    goodLabel_->setText(prizeText(reward));
    teamLogoImageView_->setHidden(!team);
    teamNameLabel_->setHidden(!team);
    if (team) {
        // A reused row must not keep the logo of the team shown before.
        const Value* logo = objectForKey(*team, "logo");
        if (logo && logo->is_string() && !logo->get<std::string>().empty()) {
            UIImageView_WebCache::setImageWithURL(teamLogoImageView_, logo->get<std::string>());
        } else {
            UIImageView_WebCache::cancelCurrentImageLoad(teamLogoImageView_);
            teamLogoImageView_->setImage(nullptr);
        }
        teamNameLabel_->setText(stringForKey(*team, "name"));
        // Rows are reused, so both branches rebuild the constraints of the rank and the prize;
        // otherwise those of the other form would stay in force.
        remakeConstraints(rankLabel_, [&](ConstraintMaker& make) {
            make.left().equalTo(10);
            make.centerY().equalTo(teamLogoImageView_);
            make.width().equalTo(rankWidth);
        });
        remakeConstraints(goodLabel_, [&](ConstraintMaker& make) {
            make.left().equalTo(rankLabel_->layoutRight());
            make.top().equalTo(teamLogoImageView_->layoutBottom()).offset(5);
            make.right().equalTo(-10);
            make.bottom().lessThanOrEqualTo(-10);
        });
    } else {
        // The hidden logo still takes part in the layout, so here the rank and the prize hang from
        // the top of the cell instead of from the logo.
        remakeConstraints(rankLabel_, [&](ConstraintMaker& make) {
            make.left().top().equalTo(10);
            make.width().equalTo(rankWidth);
        });
        remakeConstraints(goodLabel_, [&](ConstraintMaker& make) {
            make.top().equalTo(10);
            make.left().equalTo(rankLabel_->layoutRight());
            make.right().equalTo(-10);
            make.bottom().lessThanOrEqualTo(-10);
        });
    }
}

float OVEsportMatchResultCell::cellHeightWithReward(const Value& reward) {
    const bool withTeam = teamOf(reward) != nullptr;
    auto font = UIFont::systemFontOfSize(14);
    const std::string rank = rankText(reward);
    const std::string prize = prizeText(reward);
    const CGFloat rankWidth = S::textWidth(rank, 14);
    CGFloat height = 0;
    if (!prize.empty()) {
        height = TextMetrics::boundingRectWithSize(prize, font, CGSize{S::screenWidth() - rankWidth - 11, 1e6},
                                                   NSStringDrawingUsesLineFragmentOrigin)
                     .size.height;
    }
    // With a team, 65 is 10 above the logo, the logo's 40, a gap of 5 and 10 below the prize;
    // without one, 20 is 10 above and 10 below. A prize 17 high gives 82 or 37.
    if (height > 0) return static_cast<float>(height + (withTeam ? 65 : 20));
    // Top margin 10, logo 40 and 5 below it.
    if (withTeam) return 55;
    return static_cast<float>(TextMetrics::sizeOfText(rank, font).height + 20);
}

void OVEsportMatchResultCell::avatarClick() {
    if (clanClick) clanClick(reward_);
}
