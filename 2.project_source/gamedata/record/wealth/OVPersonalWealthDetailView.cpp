/*
 * Splits its own width into three equal currency parts and writes amounts into their labels;
 * setting the icons is left to the caller.
 */
#include "gamedata/record/wealth/OVPersonalWealthDetailView.h"

#include <string>

#include "gamedata/record/wealth/OVPersonalWealthDetailSubView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"

void OVPersonalWealthDetailView::didInit() {
    OVView::didInit();
    leftView_ = New<OVPersonalWealthDetailSubView>();
    centerView_ = New<OVPersonalWealthDetailSubView>();
    rightView_ = New<OVPersonalWealthDetailSubView>();
    const auto self = selfRef<UIView>();
    for (const auto& part : {leftView_, centerView_, rightView_}) addSubview(part);
    // Each part is pinned to an edge or the centre of this view, not to its neighbour. At a width
    // of 300 the parts are 100 wide and start at 0, 100 and 200.
    makeConstraints(leftView_, [&](ConstraintMaker& make) {
        make.left().top().bottom().equalTo(self);
        make.width().equalTo(self).dividedBy(3);
    });
    makeConstraints(centerView_, [&](ConstraintMaker& make) {
        make.centerX().top().bottom().equalTo(self);
        make.width().equalTo(self).dividedBy(3);
    });
    makeConstraints(rightView_, [&](ConstraintMaker& make) {
        make.right().top().bottom().equalTo(self);
        make.width().equalTo(self).dividedBy(3);
    });
}

// Writes through the labels of the three parts, so didInit must have created them first.
void OVPersonalWealthDetailView::setGold(std::int64_t gold, std::int64_t diamond, std::int64_t crystal) {
    leftView_->label()->setText(std::to_string(gold));
    centerView_->label()->setText(std::to_string(diamond));
    rightView_->label()->setText(std::to_string(crystal));
}
