#include "userhome/message/OVUpdateMessageCell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "forum/OVPostHelper.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVUpdateMessageCell);

void OVUpdateMessageCell::setupLayout() {
    OVBaseCell::setupLayout();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor::whiteColor());
    timeLabel_ = New<UILabel>();
    timeLabel_->setFont(UIFont::systemFontOfSize(13));
    timeLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x999999"));
    msgLabel_ = New<UILabel>();
    msgLabel_->setFont(UIFont::systemFontOfSize(14));
    msgLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    msgLabel_->setNumberOfLines(0);
    content->addSubview(backView_);
    backView_->addSubview(timeLabel_);
    backView_->addSubview(msgLabel_);
    makeConstraints(backView_, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(content);
        make.bottom().equalTo(content->layoutBottom()).offset(-8);
    });
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(backView_);
        make.left().equalTo(backView_->layoutLeft()).offset(10);
        make.height().equalTo(20);
    });
    makeConstraints(msgLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(timeLabel_->layoutBottom()).offset(5);
        make.bottom().equalTo(backView_->layoutBottom()).offset(-5);
        make.left().equalTo(backView_->layoutLeft()).offset(10);
        make.right().equalTo(backView_->layoutRight()).offset(-10);
    });
}

void OVUpdateMessageCell::setMsg(const std::string& msg) { msgLabel_->setText(msg); }

void OVUpdateMessageCell::setTime(std::int64_t unixSeconds) {
    timeLabel_->setText(OVPostHelper::postTimeStringWithTime(static_cast<double>(unixSeconds)));
}

CGFloat OVUpdateMessageCell::getHeightWithMsg(const std::string& msg) {
    auto label = New<UILabel>();
    label->setNumberOfLines(0);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setText(msg.empty() ? "CACU" : msg);
    const CGFloat width = UIScreen::mainScreen()->bounds().width() - 20;
    return std::ceil(label->sizeThatFits(CGSize{width, 100000}).height) + 40;
}
