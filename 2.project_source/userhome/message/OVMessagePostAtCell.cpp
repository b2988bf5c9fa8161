/*
 * Shows a mention in two single lines, the message and the subject under it. The base builds and
 * places the sender line and the message label, and this cell then limits the message to one line
 * and sets its frame anew.
 */
#include "userhome/message/OVMessagePostAtCell.h"

#include <algorithm>
#include <cmath>

#include "core/ClassRegistry.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVMessagePostAtCell);

void OVMessagePostAtCell::setupLayout() {
    OVMessageBaseCell::setupLayout();
    msgLabel()->setNumberOfLines(1);
    subjectLabel_ = New<UILabel>();
    subjectLabel_->setNumberOfLines(1);
    subjectLabel_->setFont(UIFont::systemFontOfSize(14));
    subjectLabel_->setTextColor(UIColor::blackColor());
    contentView()->addSubview(subjectLabel_);
}

void OVMessagePostAtCell::layoutSubviews() {
    OVMessageBaseCell::layoutSubviews();
    // The message 5 below the avatar, the subject 5 below the message; 10 in from both sides.
    const CGFloat width = std::max<CGFloat>(0, contentView()->bounds().width() - 20);
    // Replaces the wrapped height the base has just set. With line heights of 16 and 17 the
    // message spans 51 to 67 and the subject 72 to 89, inside the row's 100.
    const CGFloat messageHeight = std::ceil(msgLabel()->font()->lineHeight());
    msgLabel()->setFrame(CGRect{10, kMessageTextTop, width, messageHeight});
    subjectLabel_->setFrame(CGRect{10, msgLabel()->frame().maxY() + 5, width, std::ceil(subjectLabel_->font()->lineHeight())});
}
