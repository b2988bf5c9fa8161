/*
 * Builds the cell's separator line and runs the subclass hooks around it. The line setters use the
 * line directly, so they work from setupLayout() on but not in setupValue().
 */
#include "base/OVBaseCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"

OVBaseCell::OVBaseCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

// Runs after construction, so the virtual hooks reach the subclass.
void OVBaseCell::didInit() {
    UITableViewCell::didInit();
    setupValue();
    line_ = New<UIView>();
    addSubview(line_);
    line_->setBackgroundColor(defaultLineColor_);
    setBottomLineEdgeInsets(UIEdgeInsets{});
    line_->setHidden(true);
    setupLayout();
}

void OVBaseCell::setupValue() { defaultLineColor_ = UIColor_HexString::colorWithHexString("0xe0e0e0"); }

void OVBaseCell::hidenBottomLine(bool hidden) { line_->setHidden(hidden); }

void OVBaseCell::setBottomLineColor(const Ref<UIColor>& color) { line_->setBackgroundColor(color); }

// Remaking replaces the earlier constraints, so repeated calls do not pile up. A right inset of 15
// becomes an offset of -15.
void OVBaseCell::setBottomLineEdgeInsets(const UIEdgeInsets& insets) {
    const auto cell = selfRef<UIView>();
    remakeConstraints(line_, [&](ConstraintMaker& make) {
        make.left().equalTo(cell->layoutLeft()).offset(insets.left);
        make.right().equalTo(cell->layoutRight()).offset(-insets.right);
        make.height().equalTo(kLineHeight);
        make.bottom().equalTo(cell->layoutBottom());
    });
}
