#pragma once
// Paths of lines and cubic curves (arcs and ovals are turned into curves).
#include <vector>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

using UIRectCorner = unsigned;
inline constexpr UIRectCorner UIRectCornerTopLeft = 1 << 0;
inline constexpr UIRectCorner UIRectCornerTopRight = 1 << 1;
inline constexpr UIRectCorner UIRectCornerBottomLeft = 1 << 2;
inline constexpr UIRectCorner UIRectCornerBottomRight = 1 << 3;
inline constexpr UIRectCorner UIRectCornerAllCorners = 0xF;

class UIBezierPath : public NSObject {
public:
    enum class ElementType { MoveTo, LineTo, CurveTo, Close };
    struct Element {
        ElementType type;
        CGPoint points[3];  // CurveTo: control 1, control 2, end; Move/Line: end in [0]
    };

    static Ref<UIBezierPath> bezierPath() { return New<UIBezierPath>(); }
    static Ref<UIBezierPath> bezierPathWithRect(const CGRect& rect);
    static Ref<UIBezierPath> bezierPathWithOvalInRect(const CGRect& rect);
    // Corner radius clamped to half the shorter side.
    static Ref<UIBezierPath> bezierPathWithRoundedRect(const CGRect& rect, CGFloat cornerRadius);
    static Ref<UIBezierPath> bezierPathWithRoundedRect(const CGRect& rect, UIRectCorner corners, CGSize radii);
    // Angles in radians from the positive x axis; clockwise as seen on screen (y down).
    static Ref<UIBezierPath> bezierPathWithArcCenter(CGPoint center, CGFloat radius, CGFloat startAngle,
                                                     CGFloat endAngle, bool clockwise);

    void moveToPoint(CGPoint p);
    void addLineToPoint(CGPoint p);
    void addCurveToPoint(CGPoint end, CGPoint control1, CGPoint control2);
    void addQuadCurveToPoint(CGPoint end, CGPoint control);
    // Draws a line to the arc's start when a subpath is open, then the arc.
    void addArcWithCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
    void closePath();
    void appendPath(const UIBezierPath& other);
    void removeAllPoints();
    void applyTransform(const CGAffineTransform& transform);

    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    CGPoint currentPoint() const { return current_; }
    // The box of all points, control points included (like the platform's).
    CGRect bounds() const;

    CGFloat lineWidth() const { return lineWidth_; }
    void setLineWidth(CGFloat w) { lineWidth_ = w; }
    bool usesEvenOddFillRule() const { return evenOdd_; }
    void setUsesEvenOddFillRule(bool on) { evenOdd_ = on; }

private:
    std::vector<Element> elements_;
    CGPoint current_;
    CGPoint subpathStart_;
    bool open_ = false;
    CGFloat lineWidth_ = 1;
    bool evenOdd_ = false;
};
