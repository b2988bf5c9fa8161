/*
 * Shows a label and a switch and reports each change of the switch through a callback. The control
 * event runs switchChange(), which reads the state from the switch; the row keeps no copy of it.
 */
#include "editor/poll/OVVoteSupportMutilCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "uikit/UILabel.h"
#include "uikit/UISwitch.h"

void OVVoteSupportMutilCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    hidenBottomLine(false);
    // The setters return the label, so the calls nest from the inside out.
    tipLabel_ = UILabel_ChainSetters::titleColor(UILabel_ChainSetters::fontSize(New<UILabel>(), 16), "666666");
    tipLabel_->setText("支持多选");
    mutilSwitch_ = New<UISwitch>();
    mutilSwitch_->setAccessibilityLabel("支持多选");
    mutilSwitch_->setTintColor(UIColor_HexString::colorWithHexString("36a6fa"));
    mutilSwitch_->setOnTintColor(UIColor_HexString::colorWithHexString("36a6fa"));
    Weak<OVVoteSupportMutilCell> weak = std::static_pointer_cast<OVVoteSupportMutilCell>(selfRef());
    mutilSwitch_->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        if (auto cell = weak.lock()) cell->switchChange();
    }, UIControlEventValueChanged);
    contentView()->addSubview(tipLabel_);
    contentView()->addSubview(mutilSwitch_);
}

void OVVoteSupportMutilCell::switchChange() {
    // Without a callback the change is simply not reported.
    if (switchChanged) switchChanged(mutilSwitch_->isOn());
}

void OVVoteSupportMutilCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    tipLabel_->setFrame(CGRect{20, b.height() / 2 - 10, 120, 20});
    const CGSize size = mutilSwitch_->frame().size;
    // A switch with no size yet gets 51 × 31 instead of collapsing. In a 320 × 56 content view
    // that puts it at x 249, y 12.5.
    const CGFloat w = size.width > 0 ? size.width : 51;
    const CGFloat h = size.height > 0 ? size.height : 31;
    mutilSwitch_->setFrame(CGRect{b.width() - 20 - w, b.height() / 2 - h / 2, w, h});
}
