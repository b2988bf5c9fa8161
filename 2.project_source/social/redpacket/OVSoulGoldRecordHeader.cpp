/*
 * Builds a row of three equally wide titles by chaining labels from left to right. The first label
 * is tied to the left edge, each later one starts where the one before ends and copies its width,
 * and the last is tied to the right edge.
 */
#include "social/redpacket/OVSoulGoldRecordHeader.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVSoulGoldRecordHeader::didInit() {
    UIView::didInit();
    setBackgroundColor(UIColor::whiteColor());
    auto self = selfRef<OVSoulGoldRecordHeader>();
    const char* titles[] = {"时间", "事件", "收支"};
    Ref<UILabel> previous;
    for (const char* title : titles) {
        auto label = New<UILabel>();
        label->setText(title);
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTextColor(UIColor_HexString::colorWithHexString("999999"));
        label->setTextAlignment(NSTextAlignment::Center);
        addSubview(label);
        makeConstraints(label, [&](ConstraintMaker& make) {
            make.top().bottom().equalTo(self);
            if (previous) {
                make.left().equalTo(previous->layoutRight());
                make.width().equalTo(previous);
            } else {
                make.left().equalTo(self);
            }
        });
        previous = label;
    }
    // After the loop, previous is the last label. Closing the chain here is what fixes the widths:
    // a header 300 wide gives 100 to each title.
    makeConstraints(previous, [&](ConstraintMaker& make) { make.right().equalTo(self); });
}
