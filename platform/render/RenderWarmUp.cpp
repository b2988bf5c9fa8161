#include "render/RenderWarmUp.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <mutex>
#include <thread>

#include "render/FontConfiguration.h"
#include "render/PictureWarmUp.h"
#include "render/RenderContext.h"

namespace {

// One Latin letter, a digit and a Chinese character: enough to load the
// font's faces and the fallback sets of both scripts. Other glyphs are drawn
// when a screen needs them (drawing more here costs CPU a shot may not need).
constexpr const char* kRenderWarmUpText = "a0 资讯";
constexpr double kRenderWarmUpSizes[] = {14, 17};

std::mutex gRenderWarmUpMutex;
bool gRenderWarmUpStarted = false;         // guarded by gRenderWarmUpMutex
PangoFontMap* gRenderWarmUpMap = nullptr;  // written by the worker, read after its join

// A process that ends before its first shot waits for the worker instead of
// destroying a running thread.
struct RenderWarmUpWorker {
    std::thread thread;  // guarded by gRenderWarmUpMutex
    ~RenderWarmUpWorker() {
        if (thread.joinable()) thread.join();
    }
};
RenderWarmUpWorker gRenderWarmUpWorker;

void warmUpDrawingStack(double scale) {
    FontConfiguration::install();
    PangoFontMap* map = pango_cairo_font_map_new();
    // This thread's default, so that the layout below is made exactly as the
    // renderer makes its own; dropped again before the thread ends.
    // The map is a cairo font map (the interface pango_cairo_font_map_new
    // returns as its base type); the checked cast macro would bind GType.
    pango_cairo_font_map_set_default(reinterpret_cast<PangoCairoFontMap*>(map));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    PangoLayout* layout = RenderContext::createLayout(cr);
    for (double size : kRenderWarmUpSizes) {
        for (PangoWeight weight : {PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_BOLD}) {
            PangoFontDescription* desc = pango_font_description_new();
            pango_font_description_set_family(desc, RenderContext::kFontFamily);
            pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
            pango_font_description_set_weight(desc, weight);
            pango_layout_set_font_description(layout, desc);
            pango_font_description_free(desc);
            pango_layout_set_text(layout, kRenderWarmUpText, -1);
            pango_cairo_update_layout(cr, layout);
            pango_cairo_show_layout(cr, layout);
        }
    }
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    pango_cairo_font_map_set_default(nullptr);
    gRenderWarmUpMap = map;
}

}  // namespace

void RenderWarmUp::start(double scale) {
    std::lock_guard lock(gRenderWarmUpMutex);
    if (gRenderWarmUpStarted) return;
    gRenderWarmUpStarted = true;
    PictureWarmUp::start();
    gRenderWarmUpWorker.thread = std::thread([scale] {
        warmUpDrawingStack(scale);
    });
}

void RenderWarmUp::finish() {
    std::thread worker;
    {
        std::lock_guard lock(gRenderWarmUpMutex);
        worker = std::move(gRenderWarmUpWorker.thread);
    }
    if (!worker.joinable()) return;
    worker.join();
    // Only the thread that joined gets here, once: the map is its own now.
    pango_cairo_font_map_set_default(reinterpret_cast<PangoCairoFontMap*>(gRenderWarmUpMap));
    g_object_unref(gRenderWarmUpMap);
    gRenderWarmUpMap = nullptr;
}
