#include "render/RenderWarmUp.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include "core/ProcessHeap.h"
#include "render/FontConfiguration.h"
#include "render/PictureWarmUp.h"
#include "render/RenderContext.h"
#include "render/ShownContent.h"
#include "render/ViewRenderer.h"
#include "uikit/UIView.h"

namespace {

// One Latin letter, a digit and a Chinese character: enough to load the
// font's faces and the fallback sets of both scripts. The screen's own texts
// follow when the run tells which (prepareShown).
constexpr const char* kRenderWarmUpText = "a0 资讯";
// The app's texts are regular 10 to 18 points almost all: each size is a font
// of its own (fallback set, metrics) that costs about 2 million instructions
// to load, so they are loaded here, while the app launches, rather than after
// the step before a shot. The screen's own texts go first once they are known
// (they load the fonts they need), and sizes not reached by the join are left.
constexpr double kRenderWarmUpSizes[] = {10, 11, 12, 13, 14, 15, 16, 17, 18};

// Everything below is guarded by gRenderWarmUpMutex, except the map, which
// the worker writes before it ends and the joining thread reads after the join.
std::mutex gRenderWarmUpMutex;
std::condition_variable gRenderWarmUpChanged;
bool gRenderWarmUpStarted = false;
// The worker's heap is set up (its own arena made and advised).
bool gRenderWarmUpSettled = false;
bool gRenderWarmUpStopping = false;
std::deque<ShownContent::TextRun> gRenderWarmUpTexts;
// Every run ever queued: a screen walked again after the next step queues only
// what is new on it.
std::set<std::tuple<std::string, double, bool>> gRenderWarmUpQueued;
PangoFontMap* gRenderWarmUpMap = nullptr;

// A process that ends before its first shot stops the worker and waits for it
// instead of destroying a running thread.
struct RenderWarmUpWorker {
    std::thread thread;  // guarded by gRenderWarmUpMutex
    // Touches the shot's canvas beside the fonts: its page faults (and the
    // kernel's huge-page compaction) would otherwise hold them up.
    std::thread canvas;  // guarded by gRenderWarmUpMutex
    // Binds the drawing libraries (bindDrawingLibraries).
    std::thread libraries;  // guarded by gRenderWarmUpMutex
    ~RenderWarmUpWorker() {
        {
            std::lock_guard lock(gRenderWarmUpMutex);
            gRenderWarmUpStopping = true;
            gRenderWarmUpTexts.clear();
        }
        gRenderWarmUpChanged.notify_all();
        if (thread.joinable()) thread.join();
        if (canvas.joinable()) canvas.join();
        if (libraries.joinable()) libraries.join();
    }
};
RenderWarmUpWorker gRenderWarmUpWorker;

void showWarmUpText(cairo_t* cr, PangoLayout* layout, const std::string& utf8, double size, bool bold) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, RenderContext::kFontFamily);
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    pango_cairo_update_layout(cr, layout);
    int width = 0, height = 0;
    pango_layout_get_size(layout, &width, &height);  // as drawTextRun measures
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
}

// Binds fontconfig, pangocairo, pango and cairo (bound on first use, see
// lazy/LazyBinding.h) one after the other with calls that do nothing, on a
// thread of its own (the canvas is not held up behind pango's load). Left to
// the worker, pangocairo would be bound only after the font configuration is
// parsed, by when the app's own first libraries are often being loaded: the
// loads run one at a time, and the worker's fonts waited behind them. Bound
// here first, the worker parses the configuration while pango loads.
void bindDrawingLibraries() {
    FcStrFree(nullptr);
    pango_cairo_font_map_set_default(nullptr);
    pango_font_description_free(pango_font_description_new());
    (void)cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, 1);
}

void warmUpDrawingStack(double scale) {
    // Fonts, shaping and glyphs fill about 1.5 MB of this thread's heap in
    // small blocks: a fault per page otherwise, most of the worker's time.
    ProcessHeap::adviseThreadHeap();
    {
        std::lock_guard lock(gRenderWarmUpMutex);
        gRenderWarmUpSettled = true;
    }
    gRenderWarmUpChanged.notify_all();
    FontConfiguration::install();
    PangoFontMap* map = pango_cairo_font_map_new();
    // This thread's default, so that the layouts below are made exactly as the
    // renderer makes its own; dropped again before the thread ends.
    // The map is a cairo font map (the interface pango_cairo_font_map_new
    // returns as its base type); the checked cast macro would bind GType.
    pango_cairo_font_map_set_default(reinterpret_cast<PangoCairoFontMap*>(map));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    PangoLayout* layout = RenderContext::createLayout(cr);
    // The screen's texts as they come, else the next usual size, until the
    // drawing thread takes the map: it waits for the texts queued (it would
    // shape them itself otherwise), not for the sizes.
    std::size_t nextSize = 0;
    std::unique_lock lock(gRenderWarmUpMutex);
    for (;;) {
        gRenderWarmUpChanged.wait(lock, [&] {
            return gRenderWarmUpStopping || !gRenderWarmUpTexts.empty() || nextSize < std::size(kRenderWarmUpSizes);
        });
        if (!gRenderWarmUpTexts.empty()) {
            ShownContent::TextRun run = std::move(gRenderWarmUpTexts.front());
            gRenderWarmUpTexts.pop_front();
            lock.unlock();
            showWarmUpText(cr, layout, run.utf8, run.pointSize, run.bold);
            lock.lock();
        } else if (gRenderWarmUpStopping) {
            break;
        } else {
            const double size = kRenderWarmUpSizes[nextSize++];
            lock.unlock();
            showWarmUpText(cr, layout, kRenderWarmUpText, size, false);
            lock.lock();
        }
    }
    lock.unlock();
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    pango_cairo_font_map_set_default(nullptr);
    gRenderWarmUpMap = map;
}

}  // namespace

void RenderWarmUp::start(double scale, int canvasWidth, int canvasHeight) {
    std::unique_lock lock(gRenderWarmUpMutex);
    if (gRenderWarmUpStarted) return;
    gRenderWarmUpStarted = true;
    gRenderWarmUpWorker.thread = std::thread([scale] {
        warmUpDrawingStack(scale);
    });
    gRenderWarmUpWorker.libraries = std::thread(bindDrawingLibraries);
    if (canvasWidth > 0 && canvasHeight > 0) {
        gRenderWarmUpWorker.canvas = std::thread([canvasWidth, canvasHeight] {
            ViewRenderer::prepareComposeCanvas(canvasWidth, canvasHeight);
        });
    }
    PictureWarmUp::start();
    // The worker's heap is its own before the app's threads start (see the header).
    gRenderWarmUpChanged.wait(lock, [] { return gRenderWarmUpSettled; });
}

void RenderWarmUp::prepareShown(const UIView& root) {
    {
        std::lock_guard lock(gRenderWarmUpMutex);
        if (!gRenderWarmUpStarted) return;
    }
    ShownContent content = ShownContent::of(root);
    PictureWarmUp::prepare(content.pictures);
    {
        std::lock_guard lock(gRenderWarmUpMutex);
        if (gRenderWarmUpStopping || !gRenderWarmUpWorker.thread.joinable()) return;
        for (ShownContent::TextRun& run : content.texts) {
            if (gRenderWarmUpQueued.emplace(run.utf8, run.pointSize, run.bold).second) {
                gRenderWarmUpTexts.push_back(std::move(run));
            }
        }
    }
    gRenderWarmUpChanged.notify_all();
}

void RenderWarmUp::finish() {
    std::thread worker, canvas, libraries;
    {
        std::lock_guard lock(gRenderWarmUpMutex);
        worker = std::move(gRenderWarmUpWorker.thread);
        canvas = std::move(gRenderWarmUpWorker.canvas);
        libraries = std::move(gRenderWarmUpWorker.libraries);
        if (worker.joinable()) gRenderWarmUpStopping = true;
    }
    if (canvas.joinable()) canvas.join();
    if (libraries.joinable()) libraries.join();
    if (!worker.joinable()) return;
    gRenderWarmUpChanged.notify_all();
    worker.join();
    // Only the thread that joined gets here, once: the map is its own now.
    pango_cairo_font_map_set_default(reinterpret_cast<PangoCairoFontMap*>(gRenderWarmUpMap));
    g_object_unref(gRenderWarmUpMap);
    gRenderWarmUpMap = nullptr;
}
