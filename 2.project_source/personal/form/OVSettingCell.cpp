/*
 * Dresses a form row once and then refills it from whatever item it is given. didInit sets the
 * fonts and pins the red mark; setItem resets icon, title, mark and accessory together, so one
 * cell can take items of different types in turn. A flip of the switch goes through
 * switchStatusChanged to switchBlock.
 */
#include "personal/form/OVSettingCell.h"

#include "6_util/UILabel+ChainSetters.h"
#include "6_util/UIImage+Orvyn.h"
#include "personal/OVSettingItem.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UISwitch.h"

OVSettingCell::OVSettingCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVSettingCell::didInit() {
    OVBaseCell::didInit();
    UILabel_ChainSetters::fontSize(textLabel(), 15);
    // A cell style without a detail label gives null here, hence the check.
    if (detailTextLabel()) UILabel_ChainSetters::fontSize(detailTextLabel(), 15);
    const auto& mark = remindLabel();
    contentView()->addSubview(mark);
    makeConstraints(mark, [&](ConstraintMaker& make) {
        make.centerY().equalTo(contentView());
        make.leading().equalTo(contentView()).offset(15);
    });
    hidenBottomLine(false);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

const Ref<UILabel>& OVSettingCell::remindLabel() {
    if (!remindLabel_) {
        remindLabel_ = New<UILabel>();
        UILabel_ChainSetters::titleColor(UILabel_ChainSetters::fontSize(remindLabel_, 15), "d82a0f");
        remindLabel_->setText("*");
    }
    return remindLabel_;
}

void OVSettingCell::setItem(const Ref<OVSettingItem>& item) {
    // A null item is stored too, but the views then keep what the previous item showed.
    item_ = item;
    if (!item) return;
    // An empty icon name clears the image, so an earlier item's icon does not linger.
    imageView()->setImage(item->icon.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(item->icon));
    textLabel()->setText(item->title);
    remindLabel()->setHidden(item->ishidden);
    if (item->type == OVSettingItem::kReadOnly) {
        setAccessoryView(nullptr);
        setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    } else if (item->type == OVSettingItem::kSwitch) {
        // The switch is made once and kept, so its handler is added once and a flip calls
        // switchBlock a single time. The handler holds the cell weakly because the cell owns the
        // switch.
        if (!switch_) {
            switch_ = New<UISwitch>();
            const Weak<OVSettingCell> weak = weakSelf<OVSettingCell>();
            switch_->addTarget(
                selfRef<OVSettingCell>(),
                [weak](UIControl&, UIEvent*) {
                    if (auto self = weak.lock()) self->switchStatusChanged();
                },
                UIControlEventValueChanged);
        }
        setAccessoryView(switch_);
        setAccessoryType(UITableViewCellAccessoryType::None);
    } else {
        // Both are cleared, or a cell that showed an arrow or switch before would keep it.
        setAccessoryView(nullptr);
        setAccessoryType(UITableViewCellAccessoryType::None);
    }
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

void OVSettingCell::switchStatusChanged() {
    if (switchBlock && switch_) switchBlock(switch_->isOn());
}
