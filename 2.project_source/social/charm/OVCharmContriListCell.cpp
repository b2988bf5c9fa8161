/*
 * Lays out and fills one row of a charm list. didInit() builds the subviews and their constraints
 * once, and dispDataWithData() then refills them for each record. Because the table reuses cells,
 * filling sets the visibility of both rank views each time. The widths reserved for the rank and
 * the charm number keep the name and medals between them.
 */
#include "social/charm/OVCharmContriListCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVTweetGiftOtherSendOrderModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OVCharmContriListCell::OVCharmContriListCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}
OVCharmContriListCell::~OVCharmContriListCell() = default;

void OVCharmContriListCell::didInit() {
    UITableViewCell::didInit();
    setBackgroundColor(UIColor::whiteColor());
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto content = contentView();
    rankLabel_ = New<UILabel>();
    rankLabel_->setFont(UIFont::systemFontOfSize(14));
    rankLabel_->setTextAlignment(NSTextAlignment::Center);
    rankImageView_ = New<UIImageView>();
    avatarImageView_ = New<UIImageView>();
    avatarImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Half of the 45-point side, which makes the avatar a circle; clipping is needed for the
    // picture itself to be cut.
    avatarImageView_->layer()->setCornerRadius(22.5);
    avatarImageView_->setClipsToBounds(true);
    vImageView_ = New<UIImageView>();
    // Starts hidden, as no medals are known until a record is shown.
    vImageView_->setHidden(true);
    nameLabel_ = New<UILabel>();
    nameLabel_->setFont(UIFont::systemFontOfSize(14));
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    medalsView_ = New<OVUserMedalsView>();
    contriLabel_ = New<UILabel>();
    contriLabel_->setFont(UIFont::systemFontOfSize(14));
    contriLabel_->setTextAlignment(NSTextAlignment::Center);
    auto line = New<UIView>();
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xcccccc"));
    // Later subviews draw on top, so the mark has to follow the avatar whose corner it covers.
    for (const auto& view : std::initializer_list<Ref<UIView>>{rankLabel_, rankImageView_, avatarImageView_, vImageView_,
                                                                nameLabel_, medalsView_, contriLabel_, line}) {
        content->addSubview(view);
    }
    // The number and the picture share one rectangle, from x 10 to 45, as only one of them is
    // visible at a time.
    for (const auto& rank : std::initializer_list<Ref<UIView>>{rankLabel_, rankImageView_}) {
        makeConstraints(rank, [&](ConstraintMaker& make) {
            make.left().equalTo(10);
            make.width().equalTo(35);
            make.top().equalTo(10);
            make.bottom().equalTo(-10);
        });
    }
    // Starts at 45 + 10 = 55. Five points above and 45 of avatar leave five below in a 55-point
    // row.
    makeConstraints(avatarImageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(rankLabel_->layoutRight()).offset(10);
        make.top().equalTo(5);
        make.size().equalTo(CGSize{45, 45});
    });
    makeConstraints(vImageView_, [&](ConstraintMaker& make) {
        make.right().bottom().equalTo(avatarImageView_);
        make.size().equalTo(CGSize{18, 18});
    });
    // Centred 45 points from the right edge and at most 70 wide, so it covers at most the stretch
    // from 80 to 10 points before the edge.
    makeConstraints(contriLabel_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(content->layoutRight()).offset(-45);
        make.width().lessThanOrEqualTo(70);
        make.top().equalTo(10);
        make.bottom().equalTo(-10);
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(avatarImageView_->layoutRight()).offset(10);
        make.top().equalTo(10);
        make.bottom().equalTo(-10);
        // Ending 90 points before the edge leaves a gap of at least 10 to the widest charm number.
        make.right().lessThanOrEqualTo(-90);
    });
    // The medals follow the name's actual width and must stop 5 points before the charm number.
    makeConstraints(medalsView_, [&](ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->layoutRight()).offset(5);
        make.right().lessThanOrEqualTo(contriLabel_->layoutLeft()).offset(-5);
        make.centerY().equalTo(nameLabel_);
        make.height().equalTo(14);
    });
    makeConstraints(line, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(0.5);
    });
}

// A null record leaves the cell as it was, including anything from an earlier row.
void OVCharmContriListCell::dispDataWithData(const Ref<OVTweetGiftOtherSendOrderModel>& record) {
    if (!record) return;
    // Place 2 shows charm_rank_2.png and hides the number; place 4, or a place of 0, shows the
    // number as text.
    const bool top = record->no >= 1 && record->no <= 3;
    rankLabel_->setHidden(top);
    rankImageView_->setHidden(!top);
    if (top) {
        rankImageView_->setImage(UIImage_Orvyn::ovImageNamed("charm_rank_" + std::to_string(record->no) + ".png"));
    } else {
        rankLabel_->setText(std::to_string(record->no));
    }
    UIImageView_WebCache::setImageWithURL(avatarImageView_, record->avatar,
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    // Parsed once and used twice, for the mark with the name's colour and for the medal row.
    const auto medals = OVUserMedalsView::medalIdsOf(record->medal);
    showVWithMedals(medals);
    // Rows show the giver's medals too.
    medalsView_->showMedals(medals);
    nameLabel_->setText(record->nickname);
    contriLabel_->setText(std::to_string(record->charm));
}

// Leaves the choice of mark and colour to the post cell's avatar view, handing it the same dark
// grey that didInit() gives the name.
void OVCharmContriListCell::showVWithMedals(const std::vector<std::int64_t>& medals) {
    OVPostCellAvatarSubView::showVWithMedals(vImageView_, nameLabel_, medals,
                                             UIColor_HexString::colorWithHexString("0x333333"));
}
