#include "render/RenderWarmUp.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <mutex>
#include <thread>

#include "render/FontConfiguration.h"
#include "render/RenderContext.h"

namespace {

// Common characters of the screens' texts: digits, Latin letters and
// punctuation, and frequent Chinese characters, so the font's fallback sets
// and their glyph caches are ready.
constexpr const char* kRenderWarmUpText =
    "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz .,:;!?%+-/()[]"
    " 的一是不了人我在有他这中大来上个们到说和你地出道也时年得就那要下以生会自着去之过家学对可她里后小么心多天而能好都然没日于起还发成事只作当想看文无开手十用主行方又如前所本见经头面公同三已老从动两长知民样现分将外但身些与高意进把法此实回二理美点月明社长";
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
