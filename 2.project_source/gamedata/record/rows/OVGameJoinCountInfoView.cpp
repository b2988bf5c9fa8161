/*
 * Draws a filled slanted tab at the left of the view, switched on and off by one flag.
 */
#include "gamedata/record/rows/OVGameJoinCountInfoView.h"

#include "render/RenderContext.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"

void OVGameJoinCountInfoView::setShowShape(bool show) {
    showShape_ = show;
    // Changing the flag alone would not repaint the view.
    setNeedsDisplay();
}

void OVGameJoinCountInfoView::drawRect(const CGRect& rect) {
    UIView::drawRect(rect);
    RenderContext* context = RenderContext::current();
    if (!showShape_ || !context) return;
    const CGRect b = bounds();
    const CGFloat x0 = b.origin.x, y0 = b.origin.y, y1 = b.origin.y + b.height();
    // In bounds 25 high starting at zero the corners are (0,0), (75,0), (85,25) and (0,25).
    auto tab = UIBezierPath::bezierPath();
    tab->moveToPoint({x0, y0});
    tab->addLineToPoint({x0 + 75, y0});
    tab->addLineToPoint({x0 + 85, y1});
    tab->addLineToPoint({x0, y1});
    tab->closePath();
    context->fillPath(*tab, UIColor::orangeColor());
}
