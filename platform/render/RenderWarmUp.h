#pragma once
// The drawing stack's one-time set-up (loading cairo, pango and fontconfig,
// the font configuration, pango's font map with the renderer's font opened and
// its common glyphs drawn, then the texts of the screen a shot will draw) done
// on a worker thread while the app launches and runs, so that a run known to
// draw does not wait for it at its first shot. A run that never calls start()
// loads none of it.
//
// Handing over: the worker builds its own font map and the main thread adopts
// it only after joining the worker (finish(), called by every RenderContext
// before its first pango call), so no pango, cairo or fontconfig object is
// ever used by two threads at once and the join orders everything the worker
// wrote before the drawing thread reads it. Libraries bound on first use bind
// under their own lock; the font configuration is installed once under a
// once-flag, whichever thread gets there first.
class UIView;

class RenderWarmUp {
public:
    // Starts the worker once per process; later calls do nothing. `scale` is
    // the screen's scale, so the glyphs are drawn at the size shots use; the
    // canvas of canvasWidth × canvasHeight pixels that shots compose onto is
    // made ahead too (ViewRenderer::prepareComposeCanvas; none when 0).
    // Returns once the worker and the picture workers have heaps of their own
    // (ProcessHeap::adviseThreadHeap), so that a process can then have its
    // other threads share heaps (ProcessHeap::shareThreadArenas).
    static void start(double scale, int canvasWidth = 0, int canvasHeight = 0);
    // On the main thread, after a step that a shot follows: the tree's
    // pictures go to PictureWarmUp, its labels' texts to the worker, which
    // shapes and draws them with the font map before finish() takes it.
    // Nothing unless started.
    static void prepareShown(const UIView& root);
    // Stops the worker (after the texts queued) if it runs, waits for it and
    // gives its font map to the calling thread as pango's default. Cheap after
    // the first call.
    static void finish();
};
