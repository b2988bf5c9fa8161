#pragma once
// Blocks run on an object after a delay (the library's notice view closes
// itself this way): the block is copied and fired on the main run loop after
// the delay, the object held until then. Every block still scheduled on an
// object can be cancelled at once (the session does when the app becomes
// active). Main thread.
#include <functional>

#include "core/NSObject.h"

class KWDelayedBlock {
public:
    static void performBlock(const Ref<NSObject>& receiver, std::function<void()> block, double delay);
    static void fireBlockAfterDelay(const std::function<void()>& block);
    // Drops the blocks scheduled on the receiver that have not run yet.
    static void cancelPreviousPerformRequests(const NSObject& receiver);
};
