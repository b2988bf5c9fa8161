#pragma once
// The drawing stack's one-time set-up (loading cairo, pango and fontconfig,
// the font configuration, pango's font map with the renderer's font opened and
// its common glyphs drawn) done on a worker thread while the app launches, so
// that a run known to draw does not wait for it at its first shot. A run that
// never calls start() loads none of it.
//
// Handing over: the worker builds its own font map and the main thread adopts
// it only after joining the worker (finish(), called by every RenderContext
// before its first pango call), so no pango, cairo or fontconfig object is
// ever used by two threads at once and the join orders everything the worker
// wrote before the drawing thread reads it. Libraries bound on first use bind
// under their own lock; the font configuration is installed once under a
// once-flag, whichever thread gets there first.
class RenderWarmUp {
public:
    // Starts the worker once per process; later calls do nothing. `scale` is
    // the screen's scale, so the glyphs are drawn at the size shots use.
    static void start(double scale);
    // Waits for the worker if it runs and gives its font map to the calling
    // thread as pango's default. Cheap after the first call.
    static void finish();
};
