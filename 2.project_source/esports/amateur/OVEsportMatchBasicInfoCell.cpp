/*
 * Lays out a label and a wrapping value side by side and computes the row height that this layout
 * needs. showName fills a cell, while the static height functions measure the same texts without
 * one. The two sides must agree on font size 14, on rounding the label width up and on the
 * 10-point margins, or a value gets cut off or leaves a gap.
 */
#include "esports/amateur/OVEsportMatchBasicInfoCell.h"

#include <cmath>

#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchBasicInfoCell);

namespace S = OVEsportAmateurStyle;

// Built on first call, so showName and setupLayout can both rely on it.
const Ref<UILabel>& OVEsportMatchBasicInfoCell::nameLabel() {
    if (!nameLabel_) {
        nameLabel_ = S::label("0x333333", 14);
        nameLabel_->setNumberOfLines(1);
    }
    return nameLabel_;
}

const Ref<UILabel>& OVEsportMatchBasicInfoCell::infoLabel() {
    if (!infoLabel_) {
        infoLabel_ = S::label("0x999999", 14);
        infoLabel_->setNumberOfLines(0);
    }
    return infoLabel_;
}

void OVEsportMatchBasicInfoCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    separator_ = S::line("0xe2e2e2");
    contentView()->addSubview(nameLabel());
    contentView()->addSubview(infoLabel());
    contentView()->addSubview(separator_);
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(10);
        make.left().equalTo(10);
    });
    // The value hangs on the label's right edge, so it moves with the width set in showName. Its
    // own right edge is only a limit: short values end early, long ones wrap 10 points before the
    // cell's edge.
    makeConstraints(infoLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(10);
        make.left().equalTo(nameLabel_->layoutRight());
        make.right().lessThanOrEqualTo(-10);
    });
    makeConstraints(separator_, [&](ConstraintMaker& make) {
        make.left().equalTo(10);
        make.right().bottom().equalTo(contentView());
        make.height().equalTo(0.5);
    });
}

void OVEsportMatchBasicInfoCell::showName(const std::string& name, const std::string& info) {
    // Rounded up so that a fraction of a point does not truncate the label; heightWithValueWidth
    // rounds the same way.
    const CGFloat width = std::ceil(S::textWidth(name, 14));
    // Remaking drops the constraints from setupLayout or an earlier call, so top and left are
    // given again next to the new width.
    remakeConstraints(nameLabel(), [&](ConstraintMaker& make) {
        make.top().equalTo(10);
        make.left().equalTo(10);
        make.width().equalTo(width);
    });
    nameLabel_->setText(name);
    infoLabel()->setText(info);
}

float OVEsportMatchBasicInfoCell::heightWithValueWidth(const std::string& name, const std::string& info,
                                                       CGFloat margins) {
    auto font = UIFont::systemFontOfSize(14);
    const CGSize label = TextMetrics::sizeOfText(name, font, 0, 1);
    CGFloat height = label.height;
    if (!info.empty()) {
        // What the label and margins leave for the value: on a 375-point screen, a label 70.4 wide
        // counts as 71, and margins of 20 leave 284.
        const CGFloat width = S::screenWidth() - std::ceil(label.width) - margins;
        // The height of 1e6 is in effect no limit, so all lines are counted. The result replaces
        // the label's single-line height, which stands only for an empty value.
        height = TextMetrics::boundingRectWithSize(info, font, CGSize{width, 1e6}, NSStringDrawingUsesLineFragmentOrigin)
                     .size.height;
    }
    // Adds the 10 points above the text and another 10 below it.
    return static_cast<float>(height + 20);
}

float OVEsportMatchBasicInfoCell::cellHeightWithName(const std::string& name, const std::string& info) {
    // The 20 is the 10 points left of the label plus the 10 right of the value in setupLayout.
    return heightWithValueWidth(name, info, 20);
}

float OVEsportMatchBasicInfoCell::netBarCellHeightWithName(const std::string& name, const std::string& info) {
    return heightWithValueWidth(name, info, 30);
}
