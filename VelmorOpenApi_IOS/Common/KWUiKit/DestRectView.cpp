/*
 * Strokes a white border around the view's whole bounds, whichever rect is asked for, if a render
 * context is current.
 */
#include "Common/KWUiKit/DestRectView.h"

#include "render/RenderContext.h"
#include "uikit/UIColor.h"

void DestRectView::drawRect(const CGRect& rect) {
    UIView::drawRect(rect);
    RenderContext* context = RenderContext::current();
    if (!context) return;
    context->strokeRect(CGRect{0, 0, bounds().size.width, bounds().size.height}, UIColor::whiteColor(), 1);
}
