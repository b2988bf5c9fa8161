#pragma once
// An off-screen image context for the image helpers: a drawing block paints
// into a transparent (or opaque black) bitmap of a size in points at a scale,
// and the result is an image. Drawing goes through the platform renderer, so
// images, paths and colours look the same as on screen.
#include <functional>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class RenderContext;
class UIBezierPath;
class UIColor;
class UIImage;

class OVImageCanvas {
public:
    enum class Blend {
        Normal,
        // Paint only where something is drawn already (keeps the shape, replaces the colour).
        SourceAtop,
    };
    using Drawing = std::function<void(OVImageCanvas& canvas)>;

    // The image of `size` points at `scale` (pixels rounded up) after the
    // drawing ran; null for an empty or huge size or a bad scale.
    static Ref<UIImage> draw(CGSize size, CGFloat scale, bool opaque, const Drawing& drawing);

    // A copy of the image's pixels turned upright (orientation up, same scale).
    static Ref<UIImage> uprightImage(const UIImage& image);

    CGSize size() const { return size_; }
    RenderContext& context() { return context_; }

    // The image upright (its orientation applied), stretched into `rect`.
    void drawImage(const UIImage& image, const CGRect& rect);
    void fillRect(const CGRect& rect, const Ref<UIColor>& color, Blend blend = Blend::Normal);
    // Keeps only what lies inside the path (anti-aliased edge).
    void maskToPath(const UIBezierPath& path);
    // A linear gradient from `from` at `start` to `to` at `end`, not extended
    // beyond its ends, over the whole canvas.
    void fillLinearGradient(const Ref<UIColor>& from, const Ref<UIColor>& to, CGPoint start, CGPoint end);

private:
    OVImageCanvas(RenderContext& context, CGSize size) : context_(context), size_(size) {}

    RenderContext& context_;
    CGSize size_;
};
