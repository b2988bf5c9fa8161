/*
 * Builds a table row of three equal columns and styles its labels. setupLayout creates the views
 * and their constraints, and setupAttr then sets fonts, colours and alignment, so the labels must
 * exist before it runs. The cell holds no model: its owner fills the pictures and texts through
 * the accessors, again for each reuse.
 */
#include "gamedata/browser/pve/OVGameRaidHonorDescCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

// The base step comes first because setupAttr dereferences the three labels, which setupLayout
// creates.
void OVGameRaidHonorDescCell::didInit() {
    OVBaseCell::didInit();
    setupAttr();
}

void OVGameRaidHonorDescCell::setupLayout() {
    const auto& content = contentView();
    leftView_ = New<UIView>();
    centerView_ = New<UIView>();
    rightView_ = New<UIView>();
    for (const auto& column : {leftView_, centerView_, rightView_}) content->addSubview(column);
    // Each column is a third of the content width. At 360 points the left one covers 0 to 120, the
    // centred one 120 to 240 and the right one 240 to 360.
    makeConstraints(leftView_, [&](ConstraintMaker& make) {
        make.left().top().bottom().equalTo(content);
        make.width().equalTo(content).dividedBy(3);
    });
    makeConstraints(centerView_, [&](ConstraintMaker& make) {
        make.centerX().top().bottom().equalTo(content);
        make.width().equalTo(content).dividedBy(3);
    });
    makeConstraints(rightView_, [&](ConstraintMaker& make) {
        make.right().top().bottom().equalTo(content);
        make.width().equalTo(content).dividedBy(3);
    });

    leftImg_ = New<UIImageView>();
    // On a narrow screen the rank picture yields width to the rank's name,
    // drawn smaller rather than cutting the name.
    leftImg_->setContentMode(UIViewContentMode::ScaleAspectFit);
    leftImg_->setContentCompressionResistancePriority(LayoutPriorityDefaultLow, LayoutAxis::Horizontal);
    leftLabel_ = New<UILabel>();
    leftView_->addSubview(leftImg_);
    leftView_->addSubview(leftLabel_);
    setLeftImgAtLeft();

    centerLabel_ = New<UILabel>();
    centerView_->addSubview(centerLabel_);
    makeConstraints(centerLabel_, [&](ConstraintMaker& make) { make.edges().equalTo(centerView_); });

    // The group takes its width from its contents: picture, gap of 4, text, trailing 10. Centring
    // the group centres the pair, though the trailing 10 puts what is visible 5 points left of the
    // column's middle.
    auto group = New<UIView>();
    rightView_->addSubview(group);
    makeConstraints(group, [&](ConstraintMaker& make) {
        make.top().bottom().centerX().equalTo(rightView_);
        make.right().lessThanOrEqualTo(rightView_->layoutRight());
    });
    rightImg_ = New<UIImageView>();
    rightLabel_ = New<UILabel>();
    group->addSubview(rightImg_);
    group->addSubview(rightLabel_);
    makeConstraints(rightImg_, [&](ConstraintMaker& make) {
        make.left().centerY().equalTo(group);
        make.width().lessThanOrEqualTo(35);
        make.height().lessThanOrEqualTo(35);
    });
    makeConstraints(rightLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(rightImg_->layoutRight()).offset(4);
        make.top().bottom().equalTo(group);
        make.right().equalTo(group->layoutRight()).offset(-10);
    });
}

void OVGameRaidHonorDescCell::setLeftImgAtLeft() {
    // Remaking drops the constraints set before, so the method can be called again on a finished
    // cell, as the honour page does after construction.
    remakeConstraints(leftImg_, [&](ConstraintMaker& make) {
        make.left().equalTo(leftView_).offset(10);
        make.centerY().equalTo(leftView_);
    });
    remakeConstraints(leftLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(leftImg_->layoutRight()).offset(10);
        make.right().lessThanOrEqualTo(leftView_->layoutRight());
        make.top().bottom().equalTo(leftView_);
    });
}

void OVGameRaidHonorDescCell::setupAttr() {
    auto grey = UIColor_HexString::colorWithHexString("0x666666");
    for (const auto& label : {leftLabel_, centerLabel_, rightLabel_}) {
        label->setFont(UIFont::systemFontOfSize(13));
        label->setTextColor(grey);
    }
    centerLabel_->setTextAlignment(NSTextAlignment::Center);
    // The group can't grow past its column, so a long text shrinks its font to fit.
    rightLabel_->setAdjustsFontSizeToFitWidth(true);
}
