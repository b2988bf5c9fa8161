#pragma once
// Converts the pictures a screen shows for drawing on worker threads before
// the screen is drawn, so that a run known to draw (the simulator's shots)
// does not decode them at its shot while the app waits. Started only by such a
// run (RenderWarmUp::start); a run that never starts it converts nothing
// ahead. The conversions are the draw's own (RenderContext::preparePicture):
// the same pixels, kept in the same cache, and a draw that reaches a picture
// still being converted waits for it instead of converting it again.
#include <vector>

#include "core/NSObject.h"

class UIImage;

class PictureWarmUp {
public:
    // Starts the workers and allows prepare(); returns once each worker's heap
    // is its own (ProcessHeap::adviseThreadHeap). Does nothing when already
    // started.
    static void start();
    // Hands the pictures not yet converted to the workers (ShownContent's
    // pictures of a screen, on the main thread). Nothing unless started.
    static void prepare(const std::vector<Ref<const UIImage>>& pictures);
    // Drops what is queued and waits for the pictures being converted and for
    // the workers to end (before a fork, in tests); start() allows it again.
    static void stop();
    // Waits until nothing is queued or being converted (tests).
    static void waitUntilIdle();
};
