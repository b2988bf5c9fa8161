#pragma once
// Converts the pictures a screen shows for drawing on worker threads before
// the screen is drawn, so that a run known to draw (the simulator's shots)
// does not decode them at its shot while the app waits. Started only by such a
// run (RenderWarmUp::start); a run that never starts it converts nothing
// ahead. The conversions are the draw's own (RenderContext::preparePicture):
// the same pixels, kept in the same cache, and a draw that reaches a picture
// still being converted waits for it instead of converting it again.
class UIView;

class PictureWarmUp {
public:
    // Allows prepareShown(). Does nothing when already started.
    static void start();
    // On the main thread: collects the pictures the renderer would draw for
    // this tree now (the same hidden and transparent subtrees skipped; image
    // views' displayed images, layers' contents, pattern colours) and hands
    // those not yet converted to the workers. Nothing unless started.
    static void prepareShown(const UIView& root);
    // Drops what is queued and waits for the pictures being converted and for
    // the workers to end (before a fork, in tests); start() allows it again.
    static void stop();
    // Waits until nothing is queued or being converted (tests).
    static void waitUntilIdle();
};
