/*
 * Installs one painter shared by the menu labels, wrapping the plain UILabel painter, and keeps
 * the two values it reads. didInit triggers the registration, and the static flag makes later
 * calls do nothing. The setters only store and ask for a redraw; the blending happens when the
 * painter next runs.
 */
#include "container/OVMenuLabel.h"

#include <cairo.h>

#include <algorithm>

#include "render/ViewRenderer.h"
#include "uikit/UIColor.h"

namespace {
// Draws the label as labels are drawn, into a group, then blends the fill
// colour source-in over the left part of it, so that only glyphs change.
void registerMenuLabelPainter() {
    static const bool registered = [] {
        auto label = New<UILabel>();
        ViewRenderer::Painter drawText = ViewRenderer::painterFor(*label);
        ViewRenderer::registerPainter<OVMenuLabel>([drawText](OVMenuLabel& view, RenderContext& context) {
            const double progress = std::clamp(view.progress(), 0.0, 1.0);
            CGFloat r = 0, g = 0, b = 0, a = 0;
            // With nothing to fill, or a colour that yields no RGB components, the text is drawn
            // directly and no group is made.
            if (progress <= 0 || !view.fillColor() || !view.fillColor()->getRed(&r, &g, &b, &a)) {
                if (drawText) drawText(view, context);
                return;
            }
            cairo_t* cr = context.cairo();
            // The IN operator keeps the alpha already on its target, so the glyphs need a group of
            // their own; without it, whatever lies behind the label would be tinted too.
            cairo_push_group(cr);
            if (drawText) drawText(view, context);
            cairo_save(cr);
            // A 200 wide label at progress 0.25 is recoloured from x 0 to 50.
            cairo_rectangle(cr, 0, 0, view.bounds().width() * progress, view.bounds().height());
            cairo_clip(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_IN);
            cairo_set_source_rgba(cr, r, g, b, a);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
        });
        return true;
    }();
    (void)registered;
}
}  // namespace

OVMenuLabel::OVMenuLabel(const CGRect& frame) : UILabel(frame) {}

void OVMenuLabel::didInit() {
    UILabel::didInit();
    registerMenuLabelPainter();
    setBackgroundColor(UIColor::clearColor());
    setUserInteractionEnabled(true);
    setTextAlignment(NSTextAlignment::Center);
}

void OVMenuLabel::setProgress(double progress) {
    progress_ = progress;
    setNeedsDisplay();
}

void OVMenuLabel::setFillColor(const Ref<UIColor>& color) {
    fillColor_ = color;
    setNeedsDisplay();
}

Ref<UIColor> OVMenuLabel::glyphColorAtFraction(double fraction) const {
    return fraction < progress_ && fillColor_ ? fillColor_ : textColor();
}
