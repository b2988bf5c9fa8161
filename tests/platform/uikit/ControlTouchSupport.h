#pragma once
// Touches delivered straight to a view's responder methods, for control tests.
#include "uikit/UIEvent.h"
#include "uikit/UITouch.h"
#include "uikit/UIView.h"

namespace controltest {

// Touches down at `down` and up at `up` (window coordinates) on `view`,
// optionally moving through `moves` first.
inline void touch(UIView& view, CGPoint down, CGPoint up, const std::vector<CGPoint>& moves = {}) {
    auto t = New<UITouch>();
    t->setView(view.selfRef<UIView>());
    auto event = New<UIEvent>();
    event->setAllTouches({t});
    t->setLocationInWindow(down);
    t->setPhase(UITouchPhase::Began);
    view.touchesBegan({t}, event.get());
    for (CGPoint p : moves) {
        t->setLocationInWindow(p);
        t->setPhase(UITouchPhase::Moved);
        view.touchesMoved({t}, event.get());
    }
    t->setLocationInWindow(up);
    t->setPhase(UITouchPhase::Ended);
    view.touchesEnded({t}, event.get());
}

inline void tap(UIView& view, CGPoint at) { touch(view, at, at); }

}  // namespace controltest
