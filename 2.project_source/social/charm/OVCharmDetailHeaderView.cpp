/*
 * Builds the charm header once in didInit, then only rewrites texts and images as models arrive.
 * The constructor's flag picks one of two top parts: a pair of icons for the own page, or avatar,
 * name and medals for another user's. Both leave an anchor view, and the same six caption and
 * value rows hang below it. The two display methods fill the owner and the numbers independently
 * of each other, in either order, but the views they write to exist only after didInit.
 */
#include "social/charm/OVCharmDetailHeaderView.h"

#include <cmath>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVTweetGiftOtherSendCharmOrderModel.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "foundation/StringFormat.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

// The flag must be known before didInit, which reads it to choose the layout and never rebuilds
// it.
OVCharmDetailHeaderView::OVCharmDetailHeaderView(bool isMine) : isMine_(isMine) {}
OVCharmDetailHeaderView::~OVCharmDetailHeaderView() = default;

// One decimal, rounded by the format and not cut: 12345 gives 1.2 and 99999 gives 10.0, each
// followed by the localized unit.
std::string OVCharmDetailHeaderView::charmText(std::int64_t value) {
    if (value < 10000) return std::to_string(value);
    return ::format("%.1f%@", static_cast<double>(value) / 10000.0, NSBundle_Orvyn::ovLocalizedString("ten_thousand"));
}

std::string OVCharmDetailHeaderView::rankText(std::int64_t rank) {
    return rank >= 1 ? std::to_string(rank) : NSBundle_Orvyn::ovLocalizedString("notInRank");
}

void OVCharmDetailHeaderView::didInit() {
    OVView::didInit();
    auto self = selfRef<OVCharmDetailHeaderView>();
    auto background = New<UIImageView>(UIImage_Orvyn::ovImageNamed("iclan_header_bg.png"));
    // Added first so that the views added later draw above the picture.
    addSubview(background);
    makeConstraints(background, [&](ConstraintMaker& make) { make.edges().equalTo(self); });

    // The view whose bottom edge starts the number rows; each branch below has to set it.
    Ref<UIView> anchor;
    if (isMine_) {
        auto charmIcon = New<UIImageView>(UIImage_Orvyn::ovImageNamed("charm_icon.png"));
        auto rankIcon = New<UIImageView>(UIImage_Orvyn::ovImageNamed("rank_icon.png"));
        addSubview(charmIcon);
        addSubview(rankIcon);
        makeConstraints(charmIcon, [&](ConstraintMaker& make) {
            make.top().equalTo(20);
            make.size().equalTo(CGSize{30, 30});
            // Half of the centre x is a quarter of the width, and 1.5 times it is three quarters:
            // at 320 points the icons centre on 80 and 240, one over each column.
            make.centerX().equalTo(self).multipliedBy(0.5);
        });
        makeConstraints(rankIcon, [&](ConstraintMaker& make) {
            make.top().equalTo(20);
            make.size().equalTo(CGSize{30, 30});
            make.centerX().equalTo(self).multipliedBy(1.5);
        });
        anchor = charmIcon;
    } else {
        avatarImageView_ = New<UIImageView>();
        avatarImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
        // Half of the 60 point side, which makes the square a circle; the image itself is cut to
        // it only because clipping is switched on below.
        avatarImageView_->layer()->setCornerRadius(30);
        avatarImageView_->layer()->setBorderWidth(2);
        avatarImageView_->layer()->setBorderColor(UIColor::whiteColor());
        avatarImageView_->setClipsToBounds(true);
        vImageView_ = New<UIImageView>();
        vImageView_->setHidden(true);
        nameLabel_ = New<UILabel>();
        nameLabel_->setTextColor(UIColor::whiteColor());
        nameLabel_->setFont(UIFont::systemFontOfSize(20));
        medalsView_ = New<OVUserMedalsView>();
        addSubview(avatarImageView_);
        // Added after the avatar, whose lower right corner it covers.
        addSubview(vImageView_);
        addSubview(nameLabel_);
        addSubview(medalsView_);
        makeConstraints(avatarImageView_, [&](ConstraintMaker& make) {
            make.top().equalTo(15);
            make.centerX().equalTo(self);
            make.size().equalTo(CGSize{60, 60});
        });
        makeConstraints(vImageView_, [&](ConstraintMaker& make) {
            make.right().bottom().equalTo(avatarImageView_);
            make.size().equalTo(CGSize{25, 25});
        });
        makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
            make.top().equalTo(avatarImageView_->layoutBottom());
            make.centerX().equalTo(self);
            make.height().equalTo(30);
        });
        makeConstraints(medalsView_, [&](ConstraintMaker& make) {
            make.left().equalTo(nameLabel_->layoutRight()).offset(5);
            make.centerY().equalTo(nameLabel_);
            make.height().equalTo(14);
            // An upper bound only: a short row of medals may end earlier, but none may come closer
            // than 5 points to the right edge.
            make.right().lessThanOrEqualTo(-5);
        });
        anchor = nameLabel_;
    }
    auto divider = New<UIView>();
    divider->setBackgroundColor(UIColor_HexString::colorWithHexString("0x3c549d"));
    addSubview(divider);
    makeConstraints(divider, [&](ConstraintMaker& make) {
        make.width().equalTo(0.5);
        make.centerX().equalTo(self);
        // On the own page the line runs up between the two icons; otherwise it starts below the
        // centred name, which it would cross if it began at 15.
        if (isMine_) {
            make.top().equalTo(15);
        } else {
            make.top().equalTo(anchor->layoutBottom()).offset(15);
        }
        make.bottom().equalTo(-10);
    });

    const char* captions[] = {"Home_charmvalue_total", "Home_charmvalue_month", "Home_charmvalue_week",
                              "Home_charm_totalrank", "Home_charm_monthrank", "Home_charm_weekrank"};
    const auto gradient = UIColor::colorWithPatternImage(UIImage_Orvyn::ovImageNamed("text_gradu_color"));
    Ref<UILabel> previous;
    // Rows 0 to 2 are the charm values on the left, 3 to 5 the ranks on the right. Rows 0 and 3
    // start a column under the anchor, the others hang under the caption before them: row 4 has 4
    // % 3 == 1, so it goes right, below row 3.
    for (int i = 0; i < 6; ++i) {
        const bool firstRow = i % 3 == 0;
        const bool left = i < 3;
        auto caption = New<UILabel>();
        caption->setText(NSBundle_Orvyn::ovLocalizedString(captions[i]));
        caption->setFont(UIFont::systemFontOfSize(firstRow ? 15 : 13));
        // A null pattern colour falls back to the grey of the other captions.
        caption->setTextColor(firstRow && gradient ? gradient : UIColor_HexString::colorWithHexString("0xcccccc"));
        auto value = New<UILabel>();
        value->setText(i < 3 ? "0" : NSBundle_Orvyn::ovLocalizedString("notInRank"));
        value->setFont(UIFont::systemFontOfSize(firstRow ? 15 : 13));
        value->setTextColor(i == 0 ? UIColor_HexString::colorWithHexString("0xf59922") : UIColor::whiteColor());
        value->setTextAlignment(NSTextAlignment::Center);
        // The value is only 50 points wide, so longer text shrinks to fit.
        value->setAdjustsFontSizeToFitWidth(true);
        addSubview(caption);
        addSubview(value);
        makeConstraints(caption, [&](ConstraintMaker& make) {
            if (firstRow) {
                make.top().equalTo(anchor->layoutBottom()).offset(20);
            } else {
                make.top().equalTo(previous->layoutBottom());
            }
            if (left) {
                make.left().equalTo(20);
            } else {
                make.left().equalTo(self->layoutCenterX()).offset(10);
            }
            make.height().equalTo(20);
        });
        makeConstraints(value, [&](ConstraintMaker& make) {
            make.top().height().equalTo(caption);
            make.width().equalTo(50);
            if (left) {
                make.right().equalTo(self->layoutCenterX());
            } else {
                make.right().equalTo(-10);
            }
        });
        // This order is relied on by the named label getters and by displayCharmDataWithModel, so
        // captions must be reordered together with them.
        valueLabels_[i] = value;
        previous = caption;
    }
}

void OVCharmDetailHeaderView::displayUserDataWithModel(const Ref<OVTweetUserHomeModel>& model) {
    // On the own page the owner views were never created, so the calls below would go through null
    // references.
    if (isMine_) return;
    UIImageView_WebCache::setImageWithURL(avatarImageView_, model ? model->avatar : std::string(),
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    // A null model clears the owner: placeholder picture, no medals and an empty name.
    const auto medals = model ? OVUserMedalsView::medalIdsOf(model->medal) : std::vector<std::int64_t>();
    showVWithMedals(medals);
    medalsView_->showMedals(medals);
    nameLabel_->setText(model ? model->nickname : std::string());
}

void OVCharmDetailHeaderView::displayCharmDataWithModel(const Ref<OVTweetGiftOtherSendCharmOrderModel>& model) {
    // Stands in for a null model, so that all six labels are rewritten and no earlier numbers
    // stay. The named reference keeps it alive as long as m refers to it.
    const auto empty = New<OVTweetGiftOtherSendCharmOrderModel>();
    const auto& m = model ? *model : *empty;
    valueLabels_[0]->setText(charmText(m.total_charm));
    valueLabels_[1]->setText(charmText(m.month_charm));
    valueLabels_[2]->setText(charmText(m.week_charm));
    valueLabels_[3]->setText(rankText(m.total_rank));
    valueLabels_[4]->setText(rankText(m.month_rank));
    valueLabels_[5]->setText(rankText(m.week_rank));
}

void OVCharmDetailHeaderView::showVWithMedals(const std::vector<std::int64_t>& medals) {
    // Both views are null on the own page and before didInit, and this method can be called from
    // outside at either time. It leaves the medal row alone; displayUserDataWithModel updates that
    // separately.
    if (!vImageView_ || !nameLabel_) return;
    OVPostCellAvatarSubView::showVWithMedals(vImageView_, nameLabel_, medals, UIColor::whiteColor());
}
