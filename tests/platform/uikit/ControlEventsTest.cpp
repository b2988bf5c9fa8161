/*
 * Checks which events controls send, and in what order, when touches reach them. Touches are fed
 * straight to a control's responder methods, and a log attached to the control turns each event
 * into a short word, so a test compares one list of words. The switch, segmented and page controls
 * add a rule of their own: a tap that changes the value sends "changed" between "down" and
 * "upInside", while a change made by code sends nothing.
 */
#include <gtest/gtest.h>

#include "ControlTouchSupport.h"
#include "uikit/UIControl.h"
#include "uikit/UIPageControl.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UISwitch.h"

using controltest::tap;
using controltest::touch;

namespace {

// The handlers hold a pointer to this log, so it must stay where it is for as long as the control
// may send events.
struct ControlEventLog {
    std::vector<std::string> events;
    void watch(UIControl& control) {
        const std::pair<UIControlEvents, const char*> names[] = {
            {UIControlEventTouchDown, "down"},         {UIControlEventTouchUpInside, "upInside"},
            {UIControlEventTouchUpOutside, "upOutside"}, {UIControlEventTouchDragExit, "exit"},
            {UIControlEventTouchDragEnter, "enter"},   {UIControlEventTouchCancel, "cancel"},
            {UIControlEventValueChanged, "changed"}};
        for (const auto& [event, name] : names) {
            std::string n = name;
            // An empty weak target means the handler has no owner and keeps firing. That differs
            // from a target that once existed and has died, whose handler falls silent.
            control.addTarget(Weak<NSObject>(), [this, n](UIControl&, UIEvent*) { events.push_back(n); }, event);
        }
    }
};

}  // namespace

TEST(ControlEventsTest, TapInsideSendsDownThenUpInside) {
    auto control = New<UIControl>(CGRect{0, 0, 100, 40});
    ControlEventLog log;
    log.watch(*control);
    bool highlightedDuringDown = false;
    // Highlighting lasts only while the finger is down, so it has to be read from inside the
    // touch-down handler; after the tap it is gone again.
    control->addTarget(Weak<NSObject>(), [&](UIControl& c, UIEvent*) { highlightedDuringDown = c.isHighlighted(); },
                       UIControlEventTouchDown);
    tap(*control, {50, 20});
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "upInside"}));
    EXPECT_TRUE(highlightedDuringDown);
    EXPECT_FALSE(control->isHighlighted());
}

TEST(ControlEventsTest, DraggingOutAndLiftingOutside) {
    auto control = New<UIControl>(CGRect{0, 0, 100, 40});
    ControlEventLog log;
    log.watch(*control);
    // The move to x 300 leaves the 100 point wide control before the finger lifts, which accounts
    // for "exit" ahead of "upOutside".
    touch(*control, {50, 20}, {300, 20}, {{300, 20}});
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "exit", "upOutside"}));
}

TEST(ControlEventsTest, DisabledControlsSendNothing) {
    auto control = New<UIControl>(CGRect{0, 0, 100, 40});
    ControlEventLog log;
    log.watch(*control);
    control->setEnabled(false);
    // The tap skips hit testing, so the control itself has to ignore the touch. The next test
    // covers the other half, where hit testing passes a disabled control by and finds the view
    // behind it.
    tap(*control, {50, 20});
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(control->state(), UIControlStateDisabled);
}

TEST(ControlEventsTest, DisabledControlsAreNotHit) {
    auto root = New<UIView>(CGRect{0, 0, 200, 200});
    auto control = New<UIControl>(CGRect{0, 0, 100, 40});
    root->addSubview(control);
    EXPECT_EQ(root->hitTest({50, 20}, nullptr), control);
    control->setEnabled(false);
    EXPECT_EQ(root->hitTest({50, 20}, nullptr), root);
}

TEST(ControlEventsTest, TargetsAreWeakAndRemovable) {
    auto control = New<UIControl>();
    auto owner = New<NSObject>();
    int calls = 0;
    control->addTarget(owner, [&](UIControl&, UIEvent*) { ++calls; }, UIControlEventTouchUpInside);
    control->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(calls, 1);
    // Drops the last strong reference. The control holds its target weakly, so the second send
    // finds nobody and the count stays at 1.
    owner.reset();
    control->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(calls, 1);  // the target is gone

    auto other = New<NSObject>();
    control->addTarget(other, [&](UIControl&, UIEvent*) { ++calls; },
                       UIControlEventTouchUpInside | UIControlEventValueChanged);
    // Removal works per event: the handler was added for two events, loses one of them and still
    // answers the other.
    control->removeTarget(other.get(), UIControlEventTouchUpInside);
    control->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(calls, 1);
    control->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(control->allControlEvents() & UIControlEventValueChanged, UIControlEventValueChanged);
}

TEST(ControlEventsTest, StateFlagsCombine) {
    auto control = New<UIControl>();
    EXPECT_EQ(control->state(), UIControlStateNormal);
    control->setSelected(true);
    control->setHighlighted(true);
    EXPECT_EQ(control->state(), UIControlStateSelected | UIControlStateHighlighted);
}

TEST(ControlEventsTest, SwitchTogglesOnTapOnly) {
    auto sw = New<UISwitch>();
    ControlEventLog log;
    log.watch(*sw);
    EXPECT_EQ(sw->frame().size, (CGSize{51, 31}));
    sw->setOn(true, true);
    EXPECT_TRUE(sw->isOn());
    EXPECT_TRUE(log.events.empty());  // programmatic changes send nothing
    tap(*sw, {10, 10});
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "changed", "upInside"}));
    sw->setEnabled(false);
    tap(*sw, {10, 10});
    EXPECT_FALSE(sw->isOn());
}

TEST(ControlEventsTest, SegmentedControlSelection) {
    auto seg = New<UISegmentedControl>(std::vector<std::string>{"A", "B", "C"});
    seg->setFrame({0, 0, 300, 32});
    ControlEventLog log;
    log.watch(*seg);
    EXPECT_EQ(seg->selectedSegmentIndex(), UISegmentedControlNoSegment);
    seg->setSelectedSegmentIndex(1);
    EXPECT_TRUE(log.events.empty());
    // Three segments share 300 points, 100 each, so x 250 falls in segment 2.
    tap(*seg, {250, 10});
    EXPECT_EQ(seg->selectedSegmentIndex(), 2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "changed", "upInside"}));
    log.events.clear();
    tap(*seg, {250, 10});  // same segment: no change
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "upInside"}));
    // Disables just segment 0. The tap at x 50 lands on it and leaves the selection at 2.
    seg->setEnabled(false, 0);
    tap(*seg, {50, 10});
    EXPECT_EQ(seg->selectedSegmentIndex(), 2);
    seg->setSelectedSegmentIndex(7);  // out of range: ignored
    EXPECT_EQ(seg->selectedSegmentIndex(), 2);
    seg->insertSegmentWithTitle("Z", 0);
    EXPECT_EQ(seg->selectedSegmentIndex(), 3);  // the selection moves with its segment
    EXPECT_EQ(seg->titleForSegmentAtIndex(0), "Z");
    // Removing the selected segment clears the selection rather than handing it to a neighbour.
    seg->removeSegmentAtIndex(3);
    EXPECT_EQ(seg->selectedSegmentIndex(), UISegmentedControlNoSegment);

    // A momentary control reports the tap as a change but keeps no segment selected afterwards.
    seg->setMomentary(true);
    log.events.clear();
    tap(*seg, {200, 10});
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "changed", "upInside"}));
    EXPECT_EQ(seg->selectedSegmentIndex(), UISegmentedControlNoSegment);
}

TEST(ControlEventsTest, PageControlClampsAndSteps) {
    auto pages = New<UIPageControl>(CGRect{0, 0, 100, 37});
    ControlEventLog log;
    log.watch(*pages);
    pages->setNumberOfPages(3);
    // Pages count from 0, so with three of them 5 is clamped to 2.
    pages->setCurrentPage(5);
    EXPECT_EQ(pages->currentPage(), 2);
    tap(*pages, {90, 10});  // right half at the last page: no change
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "upInside"}));
    // A tap in the left half steps back by one page, and one in the right half steps forward.
    tap(*pages, {10, 10});
    EXPECT_EQ(pages->currentPage(), 1);
    // Lowering the page count pulls the current page back into range, here from 1 to 0.
    pages->setNumberOfPages(1);
    EXPECT_EQ(pages->currentPage(), 0);
    EXPECT_TRUE(pages->showsIndicators());
    pages->setHidesForSinglePage(true);
    EXPECT_FALSE(pages->showsIndicators());
    EXPECT_EQ(pages->sizeForNumberOfPages(3), (CGSize{39, 37}));
}
