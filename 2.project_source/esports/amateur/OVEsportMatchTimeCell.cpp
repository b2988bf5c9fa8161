/*
 * Shows a list of play dates as a strip of segments and reports the one the user picks.
 * setTimeArray keeps the list and rebuilds the segments from it in the same order, so the index of
 * a segment is also the index of its element; segmentControlDidChangedValue relies on that to look
 * up what it hands to selectedTimeChanged. The control is created on first use, which lets the
 * owner set dates or a selection before setupLayout has run.
 */
#include "esports/amateur/OVEsportMatchTimeCell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "foundation/ValueAccess.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UISegmentedControl.h"

OV_REGISTER_CLASS(OVEsportMatchTimeCell);

namespace {
constexpr CGFloat kSegmentInset = 5;
constexpr CGFloat kTitleFontSize = 14;
}  // namespace

void OVEsportMatchTimeCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    addSubViewWithAutoLayout();
}

void OVEsportMatchTimeCell::addSubViewWithAutoLayout() {
    // The call creates the control if need be; the separator is added after it and so is drawn on
    // top.
    contentView()->addSubview(segmentedControl());
    separator_ = New<UIView>();
    separator_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    contentView()->addSubview(separator_);
    makeConstraints(segmentedControl_, [&](ConstraintMaker& make) { make.edges().equalTo(contentView()); });
    makeConstraints(separator_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(contentView());
        make.height().equalTo(0.5);
    });
}

const Ref<UISegmentedControl>& OVEsportMatchTimeCell::segmentedControl() {
    if (segmentedControl_) return segmentedControl_;
    segmentedControl_ = New<UISegmentedControl>();
    // No selection mark but the title's colour: no tint fill, frame or dividers.
    segmentedControl_->setTintColor(UIColor::clearColor());
    NSTextAttributes normal;
    normal.font = UIFont::systemFontOfSize(kTitleFontSize);
    normal.foregroundColor = UIColor_HexString::colorWithHexString("0x666666");
    segmentedControl_->setTitleTextAttributes(normal, UIControlStateNormal);
    NSTextAttributes selected;
    selected.font = UIFont::systemFontOfSize(kTitleFontSize);
    selected.foregroundColor = UIColor_HexString::colorWithHexString("0xef7000");
    segmentedControl_->setTitleTextAttributes(selected, UIControlStateSelected);
    // The cell owns the control and the control keeps this handler, so a strong capture would tie
    // them into a cycle.
    Weak<OVEsportMatchTimeCell> weak = weakSelf<OVEsportMatchTimeCell>();
    segmentedControl_->addTarget(
        selfRef<OVEsportMatchTimeCell>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->segmentControlDidChangedValue();
        },
        UIControlEventValueChanged);
    return segmentedControl_;
}

void OVEsportMatchTimeCell::setTimeArray(const Value& timeArray) {
    // Anything but a list counts as an empty one, so the loop below then adds no segments.
    timeArray_ = timeArray.is_array() ? timeArray : Value::array();
    auto control = segmentedControl();
    // Removing the segments drops the selection, so the index is noted first and put back after
    // the rebuild if it still exists. It goes by place: with index 2 of 4 selected, a new list of
    // 3 selects its third date, and a list of 2 selects none.
    const int keep = control->selectedSegmentIndex();
    control->removeAllSegments();
    auto font = UIFont::systemFontOfSize(kTitleFontSize);
    for (std::size_t i = 0; i < timeArray_.size(); ++i) {
        const Value& element = timeArray_[i];
        const Value* playTime = element.is_object() ? objectForKey(element, "playTime") : nullptr;
        const std::string title = playTime && playTime->is_string() ? playTime->get<std::string>() : std::string();
        control->insertSegmentWithTitle(title, i);
        // Play dates move with the season: a segment is found by its place.
        control->setAccessibilityIdentifier("playDate-" + std::to_string(i), i);
        // Each segment is as wide as its title plus the insets on both sides.
        control->setWidth(TextMetrics::sizeOfText(title, font).width + 2 * kSegmentInset, i);
    }
    if (keep >= 0 && static_cast<std::size_t>(keep) < timeArray_.size()) control->setSelectedSegmentIndex(keep);
}

void OVEsportMatchTimeCell::setSelectedIndex(long index) {
    selectedIndex_ = index;
    segmentedControl()->setSelectedSegmentIndex(static_cast<int>(index));
}

void OVEsportMatchTimeCell::segmentControlDidChangedValue() {
    const int index = segmentedControl_->selectedSegmentIndex();
    // A negative index means that no segment is selected; the check against the list keeps the
    // lookup inside it.
    if (!selectedTimeChanged || index < 0 || static_cast<std::size_t>(index) >= timeArray_.size()) return;
    selectedTimeChanged(timeArray_[static_cast<std::size_t>(index)]);
}
