/*
 * Shows how long a poll stays valid. The type is turned into text by validityText() and goes
 * straight into the label; the row does not remember it.
 */
#include "editor/poll/OVVoteValidityDateCell.h"

#include "6_util/UILabel+ChainSetters.h"
#include "uikit/UILabel.h"

std::string OVVoteValidityDateCell::validityText(std::uint64_t type, const std::string& days) {
    switch (type) {
    case 1: return "一天";
    case 30: return "一个月";
    // Here 31 marks a custom period, not 31 days: "12" gives "12天".
    case 31: return days + "天";
    // 7 has no case of its own and shares this answer with unknown types.
    default: return "一周";
    }
}

void OVVoteValidityDateCell::setupLayout() {
    hidenBottomLine(false);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    tipLabel_ = UILabel_ChainSetters::titleColor(UILabel_ChainSetters::fontSize(New<UILabel>(), 16), "666666");
    tipLabel_->setText("投票有效期");
    infoLabel_ = UILabel_ChainSetters::titleColor(UILabel_ChainSetters::fontSize(New<UILabel>(), 16), "666666");
    infoLabel_->setTextAlignment(NSTextAlignment::Right);
    // Matches the default answer until a type is set.
    infoLabel_->setText("一周");
    contentView()->addSubview(tipLabel_);
    contentView()->addSubview(infoLabel_);
}

void OVVoteValidityDateCell::setValidityDateType(std::uint64_t type, const std::string& days) {
    infoLabel_->setText(validityText(type, days));
}

void OVVoteValidityDateCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    tipLabel_->setFrame(CGRect{20, b.height() / 2 - 10, 120, 20});
    // In a row 320 wide this spans 180 to 300, clear of the title, which ends at 140.
    infoLabel_->setFrame(CGRect{b.width() - 20 - 120, b.height() / 2 - 10, 120, 20});
}
