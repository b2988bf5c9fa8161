/*
 * Lays out a team's icon and name and fills them from a team model. setupLayout creates both views
 * and must run before displayInfoWithModel, which only replaces their contents and so can be
 * called again on a reused row.
 */
#include "esports/betinfo/OVEsportRecentRecordHeaderCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportRecentRecordHeaderCell);

OVEsportRecentRecordHeaderCell::OVEsportRecentRecordHeaderCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportRecentRecordHeaderCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    teamIcon_ = New<UIImageView>();
    teamIcon_->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Aspect fill scales a logo that is not square beyond the 30 by 30 frame; clipping cuts off
    // what sticks out.
    teamIcon_->setClipsToBounds(true);
    contentView()->addSubview(teamIcon_);
    makeConstraints(teamIcon_, [&](ConstraintMaker& make) {
        make.left().equalTo(contentView()).offset(20);
        make.centerY().equalTo(contentView());
        make.size().equalTo(CGSize{30, 30});
    });
    titleLabel_ = textAlign(titleColor(fontSize(New<UILabel>(), 16), "0x000000"), NSTextAlignment::Center);
    contentView()->addSubview(titleLabel_);
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        // Tied to the icon's right edge, so the icon has to be in place first.
        make.left().equalTo(teamIcon_->layoutRight()).offset(10);
        make.centerY().equalTo(contentView());
    });
}

// A null model empties the title, so a reused row does not keep the previous team's name. The
// placeholder goes along with the logo's address either way.
void OVEsportRecentRecordHeaderCell::displayInfoWithModel(const Ref<OVEsportTeamModel>& model) {
    UIImageView_WebCache::setImageWithURL(teamIcon_, model ? model->logo : std::string(),
                                          UIImage_Orvyn::ovImageNamed("default_info_img"));
    titleLabel_->setText(model ? model->name : std::string());
}
