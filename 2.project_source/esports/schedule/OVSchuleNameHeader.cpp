/*
 * Creates one label in didInit, refills it for each stage, and stretches it over the content view
 * at every layout pass.
 */
#include "esports/schedule/OVSchuleNameHeader.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/model/OVEsportScheduModel.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVSchuleNameHeader);

void OVSchuleNameHeader::didInit() {
    UITableViewHeaderFooterView::didInit();
    contentView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    schdulName_ = New<UILabel>();
    schdulName_->setFont(UIFont::fontWithName("Helvetica-Bold", 16));
    schdulName_->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(schdulName_);
}

std::string OVSchuleNameHeader::colourOfType(std::int64_t type) {
    switch (type) {
    case 1: return "0x4487c2";
    case 2: return "0xef7000";
    case 3: return "0xd73e3e";
    default: return "0x4ba255";
    }
}

// Text and colour are both set on every call, so a reused header keeps nothing of its earlier
// stage. A null stage clears the text and falls back to type 0, which takes the default green.
void OVSchuleNameHeader::setInfoWithModel(const Ref<OVEsportScheduModel>& stage) {
    schdulName_->setText(stage ? stage->name : "");
    schdulName_->setTextColor(UIColor_HexString::colorWithHexString(colourOfType(stage ? stage->type : 0)));
}

void OVSchuleNameHeader::layoutSubviews() {
    UITableViewHeaderFooterView::layoutSubviews();
    schdulName_->setFrame(contentView()->bounds());
}
