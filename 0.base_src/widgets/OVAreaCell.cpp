/*
 * Sets the cell's colours in didInit and builds its one label in setupLayout, pinned to every edge
 * of the content view so that it follows the row's size.
 */
#include "widgets/OVAreaCell.h"

#include "6_util/UILabel+ChainSetters.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"

void OVAreaCell::didInit() {
    OVBaseCell::didInit();
    contentView()->setBackgroundColor(UIColor::whiteColor());
    setSelectionStyle(UITableViewCellSelectionStyle::Blue);
}

// Until this has run, areaName() returns null.
void OVAreaCell::setupLayout() {
    areaName_ = New<UILabel>();
    UILabel_ChainSetters::fontSize(UILabel_ChainSetters::titleColor(areaName_, "0x333333"), 13);
    areaName_->setTextAlignment(NSTextAlignment::Center);
    auto content = contentView();
    content->addSubview(areaName_);
    makeConstraints(areaName_, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
}
