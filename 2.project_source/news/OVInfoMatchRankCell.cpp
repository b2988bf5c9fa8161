/*
 * Builds one team row and places its views in columns computed from the content size alone. The
 * views and their fixed looks are set up once, and layoutSubviews recomputes the frames on each
 * pass. The column function is static, so the heading row can call it without a team row and stay
 * aligned.
 */
#include "news/OVInfoMatchRankCell.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVInfoMatchRankCell);

OVInfoMatchRankCell::OVInfoMatchRankCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

// Rank and logo are fixed from the left, points from the right, and the name takes what is left.
// At 320 x 58 the rank spans 0 to 72, the logo area 72 to 134 at y = 11.5, the name 169 to 250 and
// the points 250 to 320.
OVInfoMatchRankCell::Columns OVInfoMatchRankCell::columnsForSize(const CGSize& size) {
    Columns columns;
    columns.rank = CGRect{0, 0, kRankColumnWidth, size.height};
    columns.logoArea = CGRect{kRankColumnWidth, (size.height - kLogoAreaHeight) / 2, kLogoAreaWidth, kLogoAreaHeight};
    columns.point = CGRect{size.width - kPointColumnWidth, 0, kPointColumnWidth, size.height};
    const CGFloat nameLeft = columns.logoArea.maxX() + kNameGapAfterLogo;
    // Below a width of 239 the points column would start left of the name, so the name's width is
    // held at 0.
    columns.name = CGRect{nameLeft, 0, std::max<CGFloat>(0, columns.point.minX() - nameLeft), size.height};
    return columns;
}

void OVInfoMatchRankCell::setupLayout() {
    rank_ = New<UILabel>();
    back_ = New<UIImageView>();
    badge_ = New<UIImageView>();
    name_ = New<UILabel>();
    point_ = New<UILabel>();
    contentView()->addSubview(rank_);
    contentView()->addSubview(name_);
    contentView()->addSubview(point_);
    contentView()->addSubview(back_);
    // The logo is a child of its frame picture, so its frame is relative to that picture and it
    // moves along with it.
    back_->addSubview(badge_);
    // Comes last because setAttr uses the views created above.
    setAttr();
}

void OVInfoMatchRankCell::setAttr() {
    rank_->setTextColor(UIColor_HexString::colorWithHexString("0xf59922"));
    rank_->setFont(UIFont::systemFontOfSize(16));
    rank_->setTextAlignment(NSTextAlignment::Center);
    point_->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    point_->setFont(UIFont::systemFontOfSize(15));
    point_->setTextAlignment(NSTextAlignment::Center);
    name_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    name_->setFont(UIFont::systemFontOfSize(15));
    name_->setTextAlignment(NSTextAlignment::Natural);
    name_->setAdjustsFontSizeToFitWidth(true);
    back_->setImage(UIImage_Orvyn::ovImageNamed("match_team_badge_back"));
}

void OVInfoMatchRankCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const Columns columns = columnsForSize(contentView()->bounds().size);
    rank_->setFrame(columns.rank);
    back_->setFrame(columns.logoArea);
    // The logo sits 1 pt inside its frame picture.
    badge_->setFrame(CGRect{1, 1, kLogoAreaWidth - 2, kLogoAreaHeight - 2});
    name_->setFrame(columns.name);
    point_->setFrame(columns.point);
}
