/*
 * Builds the row of circles and lines once from the levels given to the constructor, then only
 * moves the selection. Taps and calls from code both go through setSelectedIndex, which switches
 * the two items, stores the index and then calls the handler.
 */
#include "gamedata/browser/detail/OVHeroDetailPropertyLevelSegment.h"

#include "6_util/UIColor+HexString.h"
#include "gamedata/browser/detail/PropertyLevelSegmentItem.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

void OVHeroDetailPropertyLevelSegment::didInit() {
    OVView::didInit();
    createSubViews();
}

void OVHeroDetailPropertyLevelSegment::createSubViews() {
    auto self = selfRef<UIView>();
    // The items belong to this view, so a strong reference in their tap handlers would form a
    // cycle and keep the row alive.
    Weak<OVHeroDetailPropertyLevelSegment> weakSelf = selfRef<OVHeroDetailPropertyLevelSegment>();
    Ref<UIView> previousSeparator;
    Ref<UIView> firstSeparator;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        auto item = New<PropertyLevelSegmentItem>();
        // itemAt finds the item again by this tag, so no list of items is kept.
        item->setTag(kFirstItemTag + static_cast<int>(i));
        item->setLevel(levels_[i]);
        const int index = static_cast<int>(i);
        item->button()->addTarget(weakSelf.lock(), [weakSelf, index](UIControl&, UIEvent*) {
            if (auto segment = weakSelf.lock()) segment->setSelectedIndex(index);
        }, UIControlEventTouchUpInside);
        addSubview(item);
        const bool last = i + 1 == levels_.size();
        makeConstraints(item, [&](ConstraintMaker& make) {
            make.top().bottom().equalTo(self);
            make.width().equalTo(item->layoutHeight());
            if (previousSeparator) make.left().equalTo(previousSeparator->layoutRight());
            else make.left().equalTo(self->layoutLeft()).offset(20);
            if (last) make.right().equalTo(self->layoutRight()).offset(-20);
        });
        if (last) break;
        auto separator = New<UIImageView>();
        separator->setTag(kFirstSeparatorTag + static_cast<int>(i));
        separator->setBackgroundColor(UIColor_HexString::colorWithRed(55, 68, 77));
        addSubview(separator);
        makeConstraints(separator, [&](ConstraintMaker& make) {
            make.left().equalTo(item->layoutRight());
            make.height().equalTo(1);
            make.centerY().equalTo(self->layoutCenterY());
            // The circles are as wide as the row is high and the lines share the rest equally. At
            // 320 by 40 with four levels, 320 - 40 - 160 leaves 120, so three lines of 40.
            if (firstSeparator) make.width().equalTo(firstSeparator->layoutWidth());
        });
        if (!firstSeparator) firstSeparator = separator;
        previousSeparator = separator;
    }
}

Ref<PropertyLevelSegmentItem> OVHeroDetailPropertyLevelSegment::itemAt(int index) {
    return std::dynamic_pointer_cast<PropertyLevelSegmentItem>(viewWithTag(kFirstItemTag + index));
}

void OVHeroDetailPropertyLevelSegment::setSelectedIndex(int index) {
    // The index starts at -1, so the first choice of 0 gets past this test and reaches the
    // handler.
    if (index == selectedIndex_) return;
    if (index < 0 || static_cast<std::size_t>(index) >= levels_.size()) return;
    if (selectedIndex_ >= 0) {
        if (auto current = itemAt(selectedIndex_)) current->setSelected(false);
    }
    if (auto next = itemAt(index)) next->setSelected(true);
    // Stored before the handler runs, because a handler that reads selectedIndex() would otherwise
    // get the old level.
    selectedIndex_ = index;
    if (segmentValueChanged_) segmentValueChanged_();
}
