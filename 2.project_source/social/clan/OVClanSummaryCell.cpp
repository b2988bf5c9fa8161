/*
 * Lays out a table row with a picture centred above a wrapping text, and fills both from a team.
 * setupLayout creates the two views that displayData writes to, so it has to run first.
 */
#include "social/clan/OVClanSummaryCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "community/model/OVBattleModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVClanSummaryCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    const auto& content = contentView();
    avatarImageView_ = New<UIImageView>();
    content->addSubview(avatarImageView_);
    makeConstraints(avatarImageView_, [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(10);
        make.centerX().equalTo(content);
        make.width().height().equalTo(40);
    });
    descLabel_ = New<UILabel>();
    descLabel_->setNumberOfLines(0);
    descLabel_->setFont(UIFont::systemFontOfSize(12));
    descLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    content->addSubview(descLabel_);
    // Pinned to the picture above and to the content's bottom, the label closes a vertical chain
    // of 10 + 40 + 10 + text + 10 points, so a longer text needs a taller row.
    makeConstraints(descLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(avatarImageView_->layoutBottom()).offset(10);
        make.left().equalTo(content).offset(10);
        make.right().bottom().equalTo(content).offset(-10);
    });
}

// A null team gives an empty address and an empty text, so the label does not keep an earlier
// team's words.
void OVClanSummaryCell::displayData(const Ref<OVBattleModel>& team) {
    UIImageView_WebCache::setImageWithURL(
        avatarImageView_, team ? team->icon : std::string(),
        UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("0xefefef")));
    descLabel_->setText(team ? team->info : std::string());
}
