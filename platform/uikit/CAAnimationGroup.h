/*
 * Stores child animations next to the timing inherited from CAAnimation. activeDuration reads the
 * group's own duration, so a group left at 0 runs for 0.25 s however long its children are.
 */
#pragma once
#include "uikit/CAAnimation.h"

// Several animations under one key and one timing.
class CAAnimationGroup : public CAAnimation {
public:
    static Ref<CAAnimationGroup> animation() { return New<CAAnimationGroup>(); }
    const std::vector<Ref<CAAnimation>>& animations() const { return animations_; }
    void setAnimations(std::vector<Ref<CAAnimation>> animations) { animations_ = std::move(animations); }

private:
    std::vector<Ref<CAAnimation>> animations_;
};
