/*
 * Shows an enrolled count as text and as a partly filled bar. setupLayout() builds the bar from
 * three views: a bordered outline, a clipping view over it and a full-size coloured fill inside
 * the clip. setNum() then changes only the label's text and the width of the clip, so the fill is
 * never resized or distorted. It needs the views from setupLayout() to exist.
 */
#include "esports/amateur/OVEsportMatchEnjionNumCell.h"

#include <algorithm>

#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchEnjionNumCell);

namespace S = OVEsportAmateurStyle;

void OVEsportMatchEnjionNumCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    titleLabel_ = S::label("0x333333", 14);
    titleLabel_->setText("参赛战队");
    progressBg_ = New<UIImageView>();
    progressBg_->layer()->setBorderWidth(0.5);
    progressBg_->layer()->setBorderColor(S::color("0xef7000"));
    progressBg_->layer()->setCornerRadius(5);
    progressView_ = New<UIView>();
    // Without clipping the full-width fill would show completely whatever the fraction is.
    progressView_->setClipsToBounds(true);
    progressFre_ = S::line("0xef7000");
    progressFre_->layer()->setCornerRadius(5);
    numLabel_ = S::label("0x333333", 14);
    numLabel_->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(progressBg_);
    contentView()->addSubview(progressView_);
    progressView_->addSubview(progressFre_);
    contentView()->addSubview(numLabel_);
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(20);
        make.left().equalTo(10);
    });
    makeConstraints(numLabel_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(titleLabel_);
        make.right().equalTo(contentView());
        // A fixed width keeps the bar's right end in place however long the count text gets.
        make.width().equalTo(70);
    });
    makeConstraints(progressBg_, [&](ConstraintMaker& make) {
        make.left().equalTo(titleLabel_->layoutRight()).offset(10);
        make.centerY().equalTo(titleLabel_);
        make.right().equalTo(numLabel_->layoutLeft());
        make.height().equalTo(10);
    });
    makeConstraints(progressView_, [&](ConstraintMaker& make) {
        make.left().top().bottom().equalTo(progressBg_);
        // The bar starts empty and stays so until setNum() is called.
        make.width().equalTo(progressBg_).multipliedBy(0);
    });
    // As wide as the background: the clip shows its left part.
    makeConstraints(progressFre_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(progressView_);
        make.width().height().equalTo(progressBg_);
    });
}

// 4 of 16 gives 0.25 and 20 of 16 is capped at 1, so the fill never runs past the outline. A total
// below 1 means no limit and is handled first, which also avoids dividing by zero; with no teams
// enrolled the bar is then empty.
double OVEsportMatchEnjionNumCell::progressFraction(std::int64_t num, std::int64_t total) {
    if (total < 1) return num > 0 ? 0.3 : 0;
    return std::min(1.0, static_cast<double>(num) / static_cast<double>(total));
}

void OVEsportMatchEnjionNumCell::setNum(std::int64_t num, std::int64_t total) {
    const std::string count = std::to_string(num);
    const std::string limit = total < 1 ? std::string("不限") : std::to_string(total);
    fraction_ = progressFraction(num, total);
    NSTextAttributes plain;
    plain.font = UIFont::systemFontOfSize(14);
    plain.foregroundColor = S::color("0x333333");
    auto text = NSMutableAttributedString::withString(count + "/" + limit, plain);
    NSTextAttributes highlighted = plain;
    highlighted.foregroundColor = S::color("0xef7000");
    // The count comes first and consists of plain digits, so its byte length equals its character
    // length: "12/16" colours the first 2 characters. The multibyte no-limit text comes after the
    // range and cannot shift it.
    text->addAttributes(highlighted, NSRange{0, count.size()});
    numLabel_->setAttributedText(text);
    // A layout constraint's multiplier cannot be changed once made, so the whole set is replaced.
    // The edges must be repeated here because remaking drops them too.
    remakeConstraints(progressView_, [&](ConstraintMaker& make) {
        make.left().top().bottom().equalTo(progressBg_);
        make.width().equalTo(progressBg_).multipliedBy(fraction_);
    });
}
