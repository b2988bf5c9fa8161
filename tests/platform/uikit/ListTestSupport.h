/*
 * Turns scroll-view delegate calls into an ordered list of text lines that a test can compare in
 * one go. Each recorded call passes through a helper that adds the current offset, and taking the
 * list empties it for the next step. Three public members let a test steer the scroll view through
 * the delegate's answers instead of just watching it.
 */
#pragma once
// Shared by the scroll, table and collection view tests: a scroll-view
// delegate that records its callbacks as short lines.
#include <string>
#include <vector>

#include "uikit/UIScrollView.h"

// Base is a parameter so that the same recorder can also serve as a more specific delegate derived
// from the scroll-view one.
template <class Base = UIScrollViewDelegate>
class ScrollRecorder : public Base {
public:
    std::vector<std::string> events;

    void scrollViewDidScroll(UIScrollView& v) override { add("didScroll", v); }
    void scrollViewWillBeginDragging(UIScrollView& v) override { add("willBeginDragging", v); }
    void scrollViewWillEndDragging(UIScrollView& v, CGPoint, CGPoint* target) override {
        add("willEndDragging", v);
        // Changes where the scroll will come to rest. While retarget is empty, the target the
        // scroll view proposed stays as it is.
        if (retarget) *target = *retarget;
    }
    void scrollViewDidEndDragging(UIScrollView& v, bool decelerate) override {
        add(decelerate ? "didEndDragging decelerate" : "didEndDragging", v);
        // Runs after the line is added, so whatever the hook sets off is recorded behind the end
        // of the drag.
        if (onEndDragging) onEndDragging(v);
    }
    void scrollViewWillBeginDecelerating(UIScrollView& v) override { add("willBeginDecelerating", v); }
    void scrollViewDidEndDecelerating(UIScrollView& v) override { add("didEndDecelerating", v); }
    void scrollViewDidEndScrollingAnimation(UIScrollView& v) override { add("didEndScrollingAnimation", v); }
    // Answers without recording, so the question itself leaves no line in the list.
    bool scrollViewShouldScrollToTop(UIScrollView&) override { return allowTop; }
    void scrollViewDidScrollToTop(UIScrollView& v) override { add("didScrollToTop", v); }

    // Each line ends with the offset at that moment: "didScroll 0,100".
    void add(const std::string& what, UIScrollView& v) {
        CGPoint o = v.contentOffset();
        events.push_back(what + " " + num(o.x) + "," + num(o.y));
    }
    static std::string num(double d) {
        std::string s = std::to_string(d);
        // to_string prints six decimals, so trailing zeros go first and then a bare point:
        // 100.000000 becomes "100." and then "100", while 12.500000 becomes "12.5". The point
        // stops the erasing, so the zeros of 100 itself are kept.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    std::vector<std::string> take() { return std::exchange(events, {}); }

    bool allowTop = true;
    std::optional<CGPoint> retarget;
    std::function<void(UIScrollView&)> onEndDragging;
};
