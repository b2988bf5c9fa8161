#include "99_im/chat/OVChatUnknowCell.h"

#include "6_util/NSString+OVUtil.h"
#include "6_util/UIColor+HexString.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIColor.h"

double OVChatUnknowCell::cellHeightWithObj(const Ref<OVChatMessageEntity>& message,
                                           const Ref<OVChatMessageEntity>& previous) {
    if (!message) return 0;
    // The negated test would also replace a NaN height, which a plain "less than 50" would let
    // through.
    if (!(message->cellHeight >= 50)) message->cellHeight = 50;
    // The separator's 30 stays out of the cached height because it depends on the previous
    // message: a cached 50 returns 80 or 50.
    return message->cellHeight + (isTimeSeparatorDue(*message, previous.get()) ? 30 : 0);
}

void OVChatUnknowCell::didInit() {
    OVChatBaseCell::didInit();
    containerView_ = buildNoticeBar();
    tipLabel_ = New<UILabel>();
    tipLabel_->setNumberOfLines(2);
    tipLabel_->setTextAlignment(NSTextAlignment::Center);
    tipLabel_->setFont(UIFont::systemFontOfSize(12));
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("dc143c"));
    tipLabel_->setText(kNoticeText);
    containerView_->addSubview(tipLabel_);
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(containerView_);
        make.left().equalTo(containerView_).offset(3);
        make.right().equalTo(containerView_).offset(-3);
    });
}

void OVChatUnknowCell::configure(const Ref<OVChatUserInfoEntity>&) {
    applyTimeSeparator();
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
    // Measured in the label's own 12-point font; on a 320-point screen the text may take 256, so
    // the bar is at most 296 wide.
    const CGSize size =
        NSString_OVUtil::getSizeWithFont(kNoticeText, UIFont::systemFontOfSize(12), {screenWidth * 0.8, 999999});
    remakeNoticeBarConstraints(containerView_, size.width + 40);
}
