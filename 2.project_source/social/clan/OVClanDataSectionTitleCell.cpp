/*
 * Lays out a grey table row with a title on the left and an arrow image on the right. The cell
 * does not respond visibly to selection; its user sets the text and hides the arrow where it is
 * not wanted.
 */
#include "social/clan/OVClanDataSectionTitleCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OVClanDataSectionTitleCell::OVClanDataSectionTitleCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {}

void OVClanDataSectionTitleCell::didInit() {
    UITableViewCell::didInit();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    // The getters create the views on first use, so these two calls must come before the
    // constraints, which read the fields directly.
    content->addSubview(titleLabel());
    content->addSubview(accessoryImageView());
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(10);
        make.top().bottom().equalTo(content);
    });
    makeConstraints(accessoryImageView_, [&](ConstraintMaker& make) {
        // Only a lower limit for the left edge: the arrow keeps its image's width at the right
        // margin, and the title may not run beneath it.
        make.left().greaterThanOrEqualTo(titleLabel_->layoutRight());
        make.right().equalTo(content).offset(-10);
        make.centerY().equalTo(content);
    });
}

const Ref<UILabel>& OVClanDataSectionTitleCell::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = New<UILabel>();
        titleLabel_->setTextColor(UIColor::blackColor());
        titleLabel_->setFont(UIFont::systemFontOfSize(13));
    }
    return titleLabel_;
}

const Ref<UIImageView>& OVClanDataSectionTitleCell::accessoryImageView() {
    if (!accessoryImageView_) {
        accessoryImageView_ = New<UIImageView>();
        accessoryImageView_->setImage(UIImage_Orvyn::ovImageNamed("personal_next.png"));
    }
    return accessoryImageView_;
}
