/*
 * Builds the heading row and places its labels with the team rows' own column function, so each
 * heading stands over its column. Texts, colours and fonts are set once during setup and
 * layoutSubviews only sets frames. A reused heading therefore needs nothing from the list.
 */
#include "news/OVInfoMatchRankHeader.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "news/OVInfoMatchRankCell.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVInfoMatchRankHeader);

OVInfoMatchRankHeader::OVInfoMatchRankHeader(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVInfoMatchRankHeader::setupLayout() {
    rank_ = New<UILabel>();
    badge_ = New<UILabel>();
    name_ = New<UILabel>();
    point_ = New<UILabel>();
    separator_ = New<UIView>();
    // The labels are converted to Ref<UIView> because a braced list in a range loop needs one
    // common element type.
    for (const auto& view : {Ref<UIView>(rank_), Ref<UIView>(badge_), Ref<UIView>(name_), Ref<UIView>(point_), separator_}) {
        contentView()->addSubview(view);
    }
    setAttr();
}

void OVInfoMatchRankHeader::setAttr() {
    contentView()->setBackgroundColor(UIColor::whiteColor());
    const auto heading = UIColor_HexString::colorWithHexString("0x999999");
    // badge_ is left out, as its text colour differs; it gets the same font and alignment further
    // down.
    for (const auto& label : {rank_, name_, point_}) {
        label->setTextColor(heading);
        label->setFont(UIFont::systemFontOfSize(15));
        label->setTextAlignment(NSTextAlignment::Center);
    }
    // Has to follow the loop, which centred this label too. Natural alignment matches the names in
    // the team rows, so heading and names start at the same edge.
    name_->setTextAlignment(NSTextAlignment::Natural);
    // An empty colour text gives the platform's grey.
    badge_->setTextColor(UIColor_HexString::colorWithHexString(""));
    badge_->setFont(UIFont::systemFontOfSize(15));
    badge_->setTextAlignment(NSTextAlignment::Center);
    separator_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe8e8ea", 1));
    rank_->setText(NSBundle_Orvyn::ovLocalizedString("MatchRanking_order"));
    badge_->setText(NSBundle_Orvyn::ovLocalizedString("MatchRanking_clanLogo"));
    name_->setText(NSBundle_Orvyn::ovLocalizedString("MatchRanking_clanName"));
    point_->setText(NSBundle_Orvyn::ovLocalizedString("MatchRanking_clanIntegral"));
}

void OVInfoMatchRankHeader::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    // The heading is 35 pt high, the same as the logo area, so that column starts at y = 0 and
    // fills the row's height.
    const auto columns = OVInfoMatchRankCell::columnsForSize(b.size);
    rank_->setFrame(columns.rank);
    badge_->setFrame(columns.logoArea);
    name_->setFrame(columns.name);
    point_->setFrame(columns.point);
    // Starts one line height above the bottom, so its lower edge meets the row's edge.
    separator_->setFrame(CGRect{0, b.height() - kLineHeight, b.width(), kLineHeight});
}
