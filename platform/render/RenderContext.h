#pragma once
// The drawing surface handed to content painters and to UIView::drawRect:
// a cairo context in the current view's coordinates (points), with helpers
// for the things views draw — colours, rounded rectangles, paths, images by
// content mode, placeholders and text laid out by the text model.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "uikit/Geometry.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIView.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;

class UIColor;
class UIImage;
class UIFont;
class UIBezierPath;
class NSAttributedString;

class RenderContext {
public:
    // The family every text is shaped with (it covers Latin and CJK).
    static constexpr const char* kFontFamily = "WenQuanYi Micro Hei";

    RenderContext(cairo_t* cr, CGFloat scale);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // A text layout set up as the renderer shapes and draws its texts.
    static PangoLayout* createLayout(cairo_t* cr);

    // The context drawing now (set while UIView::drawRect runs), else null.
    static RenderContext* current();

    // Converts a picture for drawing ahead of its first draw, on any thread,
    // unless it is converted or being converted already. A draw that finds its
    // picture being converted on another thread waits for that conversion
    // rather than doing it twice. The caller keeps the image alive meanwhile.
    static void preparePicture(const UIImage& image);
    // Counts for tests: conversions done, and draws that waited for one.
    static std::size_t pictureConversions();
    static std::size_t pictureWaits();
    // Runs on the converting thread just before each conversion, outside the
    // cache's lock, so a test can hold a conversion in flight. Empty: nothing.
    static void setBeforeConversionForTesting(std::function<void()> hook);

    // For painters that link cairo themselves.
    cairo_t* cairo() const { return cr_; }
    // Device pixels per point.
    CGFloat scale() const { return scale_; }

    void save();
    void restore();
    // Intersects the clip with a rectangle, rounded when radius > 0.
    void clipToRect(const CGRect& rect, CGFloat cornerRadius = 0);

    // Clear or null colours draw nothing; pattern colours tile their image.
    void fillRect(const CGRect& rect, const Ref<UIColor>& color, CGFloat cornerRadius = 0);
    // The stroke lies inside the rectangle, like a layer border.
    void strokeRect(const CGRect& rect, const Ref<UIColor>& color, CGFloat lineWidth, CGFloat cornerRadius = 0);
    void fillEllipse(const CGRect& rect, const Ref<UIColor>& color);
    void fillPath(const UIBezierPath& path, const Ref<UIColor>& color);
    // The same with the fill rule given rather than the path's own.
    void fillPath(const UIBezierPath& path, const Ref<UIColor>& color, bool evenOdd);
    // Strokes the fraction [start, end] of the path's length.
    void strokePath(const UIBezierPath& path, const Ref<UIColor>& color, CGFloat lineWidth, CGFloat start = 0,
                    CGFloat end = 1);
    void drawLine(CGPoint from, CGPoint to, const Ref<UIColor>& color, CGFloat lineWidth);

    // Draws an image placed in `rect` by the content mode. A template image
    // (or any image with a tint given) is drawn as a mask filled with the tint.
    // Stretchable images (cap insets) stretch their middle when scaled to fill.
    void drawImage(const UIImage& image, const CGRect& rect, UIViewContentMode mode = UIViewContentMode::ScaleToFill,
                   const Ref<UIColor>& tint = nullptr);
    // Where an image of `imageSize` goes in `rect` for a content mode.
    static CGRect imageRect(CGSize imageSize, const CGRect& rect, UIViewContentMode mode);
    // A grey box with a frame and the image's name, for images the bundle lacks.
    void drawPlaceholder(const CGRect& rect, const std::string& name);

    // Draws laid-out text with its top-left at `origin`: each line of the
    // layout at its place, each run with its font, colour, background,
    // underline and strikethrough; an override colour replaces every run's.
    void drawText(const NSAttributedString& text, const TextLayout& layout, CGPoint origin,
                  const Ref<UIColor>& overrideColor = nullptr);
    // One string in a font and colour, laid out by the text model in the
    // rectangle's width (within maxLines, tail truncated) and centred
    // vertically in it.
    void drawString(const std::string& text, const Ref<UIFont>& font, const Ref<UIColor>& color, const CGRect& rect,
                    NSTextAlignment alignment = NSTextAlignment::Left, int maxLines = 1);
    // The same with every attribute of a run (the background behind the glyphs too).
    void drawString(const std::string& text, const NSTextAttributes& attributes, const CGRect& rect,
                    NSTextAlignment alignment = NSTextAlignment::Left, int maxLines = 1);

private:
    friend class ViewRenderer;
    void setSourceColor(const Ref<UIColor>& color, CGFloat extraAlpha = 1);
    bool isVisible(const Ref<UIColor>& color) const;
    cairo_surface_t* surfaceOf(const UIImage& image);
    void paintSurface(cairo_surface_t* surface, CGRect source, const CGRect& dest, const Ref<UIColor>& tint);
    void drawTextRun(const std::string& utf8, const Ref<UIFont>& font, const Ref<UIColor>& color, CGFloat x,
                     CGFloat baselineY, CGFloat modelWidth);
    static void addRoundedRect(cairo_t* cr, const CGRect& rect, CGFloat radius);
    void addBezierPath(const UIBezierPath& path);

    cairo_t* cr_;
    CGFloat scale_;
    PangoLayout* layout_ = nullptr;
    RenderContext* previous_ = nullptr;
};
