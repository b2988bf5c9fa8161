#include "userhome/message/OVMessagePostAtCell.h"

#include "core/ClassRegistry.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVMessagePostAtCell);

void OVMessagePostAtCell::setupLayout() {
    OVMessageBaseCell::setupLayout();
    msgLabel()->setNumberOfLines(1);
    subjectLabel_ = New<UILabel>();
    subjectLabel_->setFont(UIFont::systemFontOfSize(14));
    subjectLabel_->setTextColor(UIColor::blackColor());
    contentView()->addSubview(subjectLabel_);
}

void OVMessagePostAtCell::layoutSubviews() {
    OVMessageBaseCell::layoutSubviews();
    const CGFloat width = contentView()->bounds().width();
    msgLabel()->setFrame(CGRect{10, 52, width - 20, 20});
    subjectLabel_->setFrame(CGRect{10, 74, width - 20, 20});
}
