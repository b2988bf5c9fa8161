#pragma once
// Draws a view tree (a window or any view) into pixels: layers with their
// background, corner radius, border, shadow, shape and gradient sublayers,
// then each view's own content by the content painter registered for its
// class, then its subviews. Rendering only reads the tree: it never lays it
// out or changes it. See docs/platform-render.md.
#include <functional>
#include <string>
#include <vector>

#include "render/RenderContext.h"
#include "uikit/UIImage.h"
#include "uikit/UIView.h"

class CALayer;

class ViewRenderer {
public:
    // Draws a view's own content in its bounds' coordinates (subviews are
    // drawn afterwards by the renderer).
    using Painter = std::function<void(UIView& view, RenderContext& context)>;

    // The view's bounds at `scale` pixels per point (1 to 4), on a
    // transparent background, as an RGBA image of that scale. The view is
    // drawn even when hidden (a window is hidden until made visible). Null for an
    // empty view, a bad scale or an image larger than 16384 pixels a side.
    static Ref<UIImage> renderToImage(const Ref<UIView>& view, CGFloat scale);
    // The same, written as a PNG file; false when nothing could be rendered
    // or the file could not be written.
    static bool renderToPNG(const Ref<UIView>& view, const std::string& path, CGFloat scale);

    // A view placed on a screen: its frame's origin in points and its opacity.
    struct Placement {
        Ref<UIView> view;
        CGPoint origin;
        CGFloat opacity = 1;
    };
    // Views (windows) drawn in order onto an opaque black canvas of
    // width × height pixels at `scale`, encoded straight to PNG, without an
    // intermediate picture per view: what a screenshot needs, at a fraction
    // of the cost of rendering each view to an image and blending them.
    // Empty on a bad size or scale.
    static Bytes composeToPNG(const std::vector<Placement>& views, int width, int height, CGFloat scale);
    // Makes and touches the memory of composeToPNG's canvas of that size ahead
    // of its first use, on any thread (RenderWarmUp's worker): its page faults
    // are then not paid by the first composition, which takes it.
    static void prepareComposeCanvas(int width, int height);

    // Registers the content painter for views of class T (and its
    // subclasses). When several painters match a view, the one registered
    // last wins, so a painter for a subclass registered after its base's
    // takes over; the built-in painters come first.
    template <class T>
    static void registerPainter(std::function<void(T& view, RenderContext& context)> painter) {
        addPainter([](UIView& v) { return dynamic_cast<T*>(&v) != nullptr; },
                   [painter = std::move(painter)](UIView& v, RenderContext& c) { painter(static_cast<T&>(v), c); });
    }
    // The painter that would draw a view now (null when none).
    static Painter painterFor(UIView& view);

    // Marks a view as showing an image the bundle lacks: it draws a grey
    // placeholder with the name. An empty name clears the mark. For an image
    // view this sets its missingImageName (drawn while it shows no image).
    static void setMissingImageName(const Ref<UIView>& view, const std::string& name);
    static std::string missingImageName(const UIView& view);

private:
    using Matcher = std::function<bool(UIView&)>;
    static void addPainter(Matcher matcher, Painter painter);
    static void drawView(UIView& view, RenderContext& context, bool root);
    static void drawLayer(CALayer& layer, RenderContext& context, bool root);
    static void drawLayerBody(CALayer& layer, RenderContext& context);
};
