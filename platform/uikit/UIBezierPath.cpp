/*
 * Records a path as a list of move, line, cubic curve and close elements. The shape factories
 * build on the same drawing calls that callers use, and arcs and quadratic curves end up in
 * addCurveToPoint. The drawing calls share a pen: current_, the start of the subpath, and open_,
 * which tells whether a subpath is under way. Whatever changes the elements has to keep these
 * three in step, or the next segment starts in the wrong place.
 */
#include "uikit/UIBezierPath.h"

#include <cmath>

Ref<UIBezierPath> UIBezierPath::bezierPathWithRect(const CGRect& rect) {
    auto path = bezierPath();
    // Standardizing turns negative sizes into positive ones, so the corners run in the same order
    // for any input.
    CGRect r = rect.standardized();
    path->moveToPoint({r.minX(), r.minY()});
    path->addLineToPoint({r.maxX(), r.minY()});
    path->addLineToPoint({r.maxX(), r.maxY()});
    path->addLineToPoint({r.minX(), r.maxY()});
    path->closePath();
    return path;
}

Ref<UIBezierPath> UIBezierPath::bezierPathWithOvalInRect(const CGRect& rect) {
    auto path = bezierPath();
    CGRect r = rect.standardized();
    // A unit circle of four arcs, scaled to the rectangle.
    path->addArcWithCenter({0, 0}, 1, 0, 2 * M_PI, true);
    path->closePath();
    // The scale has to act before the translation, or the centre would be scaled too. For the
    // rectangle (10, 20, 40, 20) the unit point (1, 0) is scaled to (20, 0) and then moved by (30,
    // 30) to (50, 30), the middle of the right edge.
    path->applyTransform(CGAffineTransform::makeScale(r.width() / 2, r.height() / 2)
                             .concat(CGAffineTransform::makeTranslation(r.midX(), r.midY())));
    return path;
}

Ref<UIBezierPath> UIBezierPath::bezierPathWithRoundedRect(const CGRect& rect, CGFloat cornerRadius) {
    return bezierPathWithRoundedRect(rect, UIRectCornerAllCorners, {cornerRadius, cornerRadius});
}

Ref<UIBezierPath> UIBezierPath::bezierPathWithRoundedRect(const CGRect& rect, UIRectCorner corners, CGSize radii) {
    CGRect r = rect.standardized();
    // Both axes share one radius, the larger of the two given. In a 100 × 40 rectangle a radius of
    // 30 becomes 20, so that neighbouring arcs meet without overlapping.
    CGFloat radius = std::clamp<CGFloat>(std::max(radii.width, radii.height), 0,
                                         std::min(r.width(), r.height()) / 2);
    auto rad = [&](UIRectCorner c) { return (corners & c) ? radius : 0.0; };
    auto path = bezierPath();
    CGFloat tl = rad(UIRectCornerTopLeft), tr = rad(UIRectCornerTopRight), br = rad(UIRectCornerBottomRight),
            bl = rad(UIRectCornerBottomLeft);
    path->moveToPoint({r.minX() + tl, r.minY()});
    path->addLineToPoint({r.maxX() - tr, r.minY()});
    // The line before ends where this arc starts. A corner with radius 0 skips its arc and stays
    // square.
    if (tr > 0) path->addArcWithCenter({r.maxX() - tr, r.minY() + tr}, tr, -M_PI / 2, 0, true);
    path->addLineToPoint({r.maxX(), r.maxY() - br});
    if (br > 0) path->addArcWithCenter({r.maxX() - br, r.maxY() - br}, br, 0, M_PI / 2, true);
    path->addLineToPoint({r.minX() + bl, r.maxY()});
    if (bl > 0) path->addArcWithCenter({r.minX() + bl, r.maxY() - bl}, bl, M_PI / 2, M_PI, true);
    path->addLineToPoint({r.minX(), r.minY() + tl});
    if (tl > 0) path->addArcWithCenter({r.minX() + tl, r.minY() + tl}, tl, M_PI, 3 * M_PI / 2, true);
    path->closePath();
    return path;
}

Ref<UIBezierPath> UIBezierPath::bezierPathWithArcCenter(CGPoint center, CGFloat radius, CGFloat startAngle,
                                                        CGFloat endAngle, bool clockwise) {
    auto path = bezierPath();
    path->addArcWithCenter(center, radius, startAngle, endAngle, clockwise);
    return path;
}

void UIBezierPath::moveToPoint(CGPoint p) {
    elements_.push_back({ElementType::MoveTo, {p, {}, {}}});
    current_ = subpathStart_ = p;
    open_ = true;
}

void UIBezierPath::addLineToPoint(CGPoint p) {
    // After closePath, current_ is the start of the closed subpath, so a new subpath begins there.
    if (!open_) moveToPoint(current_);
    elements_.push_back({ElementType::LineTo, {p, {}, {}}});
    current_ = p;
}

void UIBezierPath::addCurveToPoint(CGPoint end, CGPoint c1, CGPoint c2) {
    if (!open_) moveToPoint(current_);
    elements_.push_back({ElementType::CurveTo, {c1, c2, end}});
    current_ = end;
}

void UIBezierPath::addQuadCurveToPoint(CGPoint end, CGPoint c) {
    // Each control point lies two thirds of the way from its end point to c. From (0, 0) to (6, 0)
    // with c at (3, 3) they are (2, 2) and (4, 2).
    CGPoint p0 = current_;
    // The same curve as a cubic.
    addCurveToPoint(end, {p0.x + 2.0 / 3 * (c.x - p0.x), p0.y + 2.0 / 3 * (c.y - p0.y)},
                    {end.x + 2.0 / 3 * (c.x - end.x), end.y + 2.0 / 3 * (c.y - end.y)});
}

void UIBezierPath::addArcWithCenter(CGPoint center, CGFloat radius, CGFloat start, CGFloat end, bool clockwise) {
    // Clockwise on screen (y down) means increasing angles.
    CGFloat sweep = end - start;
    // Brings the sweep to the sign of the direction: clockwise from 0 to -π/2 becomes 3π/2.
    if (clockwise) {
        while (sweep < 0) sweep += 2 * M_PI;
        // Tests the original difference, because the loop turns a sweep of -2π into 0; a full turn
        // or more is drawn as exactly one circle.
        if (std::fabs(end - start) >= 2 * M_PI) sweep = 2 * M_PI;
    } else {
        while (sweep > 0) sweep -= 2 * M_PI;
        if (std::fabs(end - start) >= 2 * M_PI) sweep = -2 * M_PI;
    }
    CGPoint first{center.x + radius * std::cos(start), center.y + radius * std::sin(start)};
    if (open_) addLineToPoint(first); else moveToPoint(first);
    // One curve covers at most a quarter turn, which keeps the error small. The 1e-9 stops
    // rounding from adding a fifth piece to a full circle, and an empty sweep still yields one
    // piece.
    int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (M_PI / 2) - 1e-9)));
    CGFloat step = sweep / pieces;
    // Distance of the control points along the tangents, about 0.552 of the radius for a quarter
    // turn. It is negative for a negative step, which turns the tangents round for
    // counterclockwise arcs.
    CGFloat k = 4.0 / 3.0 * std::tan(step / 4) * radius;
    CGFloat a = start;
    for (int i = 0; i < pieces; ++i) {
        CGFloat b = a + step;
        CGPoint p0{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        CGPoint p1{center.x + radius * std::cos(b), center.y + radius * std::sin(b)};
        addCurveToPoint(p1, {p0.x - k * std::sin(a), p0.y + k * std::cos(a)},
                        {p1.x + k * std::sin(b), p1.y - k * std::cos(b)});
        a = b;
    }
}

void UIBezierPath::closePath() {
    // Closing twice, or closing an empty path, adds no element.
    if (!open_) return;
    elements_.push_back({ElementType::Close, {}});
    current_ = subpathStart_;
    open_ = false;
}

void UIBezierPath::appendPath(const UIBezierPath& other) {
    for (const auto& e : other.elements_) elements_.push_back(e);
    // Takes over the pen of the other path, so that later segments continue its last subpath.
    current_ = other.current_;
    subpathStart_ = other.subpathStart_;
    open_ = other.open_;
}

void UIBezierPath::removeAllPoints() {
    elements_.clear();
    current_ = subpathStart_ = {};
    open_ = false;
}

void UIBezierPath::applyTransform(const CGAffineTransform& t) {
    for (auto& e : elements_) {
        for (auto& p : e.points) p = t.apply(p);
    }
    // The pen moves with the points; otherwise the next segment would start in the old
    // coordinates.
    current_ = t.apply(current_);
    subpathStart_ = t.apply(subpathStart_);
}

CGRect UIBezierPath::bounds() const {
    bool any = false;
    CGFloat x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto add = [&](CGPoint p) {
        if (!any) {
            x0 = x1 = p.x, y0 = y1 = p.y, any = true;
            return;
        }
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    };
    for (const auto& e : elements_) {
        if (e.type == ElementType::Close) continue;
        // Only the slots in use count, as the unused ones would pull the box towards unrelated
        // points. With control points included the box can exceed the curve: the quadratic example
        // above gives a height of 2, though the curve peaks at 1.5.
        int n = e.type == ElementType::CurveTo ? 3 : 1;
        for (int i = 0; i < n; ++i) add(e.points[i]);
    }
    return any ? CGRect{x0, y0, x1 - x0, y1 - y0} : CGRect{};
}
