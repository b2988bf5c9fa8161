#pragma once
// Converts the pictures image views are given for drawing on worker threads
// while the app builds its screens, so that a run known to draw (the
// simulator's shots) does not decode them at its first shot. Started only by
// such a run (RenderWarmUp::start); a run that never starts it decodes nothing
// ahead. The conversions are the draw's own (RenderContext::preparePicture):
// the same pixels, kept with the same cache, and a draw that reaches a picture
// still being converted waits for it instead of converting it again.
#include <cstddef>

class PictureWarmUp {
public:
    // Installs the image views' handler; the workers start with the first
    // picture. Does nothing when already started.
    static void start();
    // Removes the handler, drops what is queued, and waits for the pictures
    // being converted and for the workers to end (before a fork, in tests).
    static void stop();
    // Waits until nothing is queued or being converted (tests).
    static void waitUntilIdle();
};
