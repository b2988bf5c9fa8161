/*
 * Builds immutable-looking colour values: factories create each colour, the constructor forces its
 * components into 0..1, and the comparison and component readers work from those stored numbers. A
 * colour made from an image keeps the image next to zero components, and its presence makes the
 * component readers fail. The named colours are built on first use and then handed out again, so
 * callers share one object for each name.
 */
#include "uikit/UIColor.h"

#include <cmath>

namespace {
// NaN is tested first because std::clamp compares with less-than, which is false for NaN, so NaN
// would pass through unchanged. Infinities need no test: they clamp to 0 or 1.
CGFloat clamp01(CGFloat v) { return std::isnan(v) ? 0 : std::clamp<CGFloat>(v, 0, 1); }
}  // namespace

UIColor::UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
    : r_(clamp01(red)), g_(clamp01(green)), b_(clamp01(blue)), a_(clamp01(alpha)) {}

Ref<UIColor> UIColor::colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    return New<UIColor>(red, green, blue, alpha);
}
Ref<UIColor> UIColor::colorWithWhite(CGFloat white, CGFloat alpha) { return New<UIColor>(white, white, white, alpha); }
// The components are all 0, so code that reads red() or alpha() directly sees clear black;
// patternImage() is what tells this colour from clearColor().
Ref<UIColor> UIColor::colorWithPatternImage(const Ref<UIImage>& image) {
    auto color = New<UIColor>(0, 0, 0, 0);
    color->pattern_ = image;
    return color;
}

Ref<UIColor> UIColor::clearColor() {
    // A function-local static is initialised once, on the first call, even when threads race for
    // it. The other named colours work the same way.
    static const Ref<UIColor> color = colorWithWhite(0, 0);
    return color;
}
Ref<UIColor> UIColor::blackColor() {
    static const Ref<UIColor> color = colorWithWhite(0, 1);
    return color;
}
Ref<UIColor> UIColor::whiteColor() {
    static const Ref<UIColor> color = colorWithWhite(1, 1);
    return color;
}
Ref<UIColor> UIColor::grayColor() {
    static const Ref<UIColor> color = colorWithWhite(0.5, 1);
    return color;
}
Ref<UIColor> UIColor::lightGrayColor() {
    static const Ref<UIColor> color = colorWithWhite(2.0 / 3.0, 1);
    return color;
}
Ref<UIColor> UIColor::darkGrayColor() {
    static const Ref<UIColor> color = colorWithWhite(1.0 / 3.0, 1);
    return color;
}
Ref<UIColor> UIColor::redColor() {
    static const Ref<UIColor> color = colorWithRed(1, 0, 0, 1);
    return color;
}
Ref<UIColor> UIColor::greenColor() {
    static const Ref<UIColor> color = colorWithRed(0, 1, 0, 1);
    return color;
}
Ref<UIColor> UIColor::blueColor() {
    static const Ref<UIColor> color = colorWithRed(0, 0, 1, 1);
    return color;
}
Ref<UIColor> UIColor::cyanColor() {
    static const Ref<UIColor> color = colorWithRed(0, 1, 1, 1);
    return color;
}
Ref<UIColor> UIColor::yellowColor() {
    static const Ref<UIColor> color = colorWithRed(1, 1, 0, 1);
    return color;
}
Ref<UIColor> UIColor::magentaColor() {
    static const Ref<UIColor> color = colorWithRed(1, 0, 1, 1);
    return color;
}
Ref<UIColor> UIColor::orangeColor() {
    static const Ref<UIColor> color = colorWithRed(1, 0.5, 0, 1);
    return color;
}
Ref<UIColor> UIColor::purpleColor() {
    static const Ref<UIColor> color = colorWithRed(0.5, 0, 0.5, 1);
    return color;
}
Ref<UIColor> UIColor::brownColor() {
    static const Ref<UIColor> color = colorWithRed(0.6, 0.4, 0.2, 1);
    return color;
}
Ref<UIColor> UIColor::systemBlueColor() {
    static const Ref<UIColor> color = colorWithRed(0, 122.0 / 255.0, 1, 1);
    return color;
}

// Makes a new object and leaves this one alone, which matters because the named colours are
// shared. The pattern must be copied by hand, since the constructor takes only components.
Ref<UIColor> UIColor::colorWithAlphaComponent(CGFloat alpha) const {
    auto color = New<UIColor>(r_, g_, b_, alpha);
    color->pattern_ = pattern_;
    return color;
}

bool UIColor::getRed(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const {
    // Returns before any write, so on false the caller's variables keep what they held.
    if (pattern_) return false;
    if (red) *red = r_;
    if (green) *green = g_;
    if (blue) *blue = b_;
    if (alpha) *alpha = a_;
    return true;
}

bool UIColor::getWhite(CGFloat* white, CGFloat* alpha) const {
    if (pattern_) return false;
    // The weights add up to 1, so a grey reads back as its own value: 0.5 in all three gives 0.5,
    // while pure red gives 0.299.
    if (white) *white = 0.299 * r_ + 0.587 * g_ + 0.114 * b_;
    if (alpha) *alpha = a_;
    return true;
}

bool UIColor::isEqual(const UIColor& other) const {
    constexpr CGFloat eps = 1e-3;
    // Patterns match only when they are the same image object. The tolerance absorbs rounding, so
    // 1/3 equals 0.333, yet neighbouring 8-bit levels, about 0.0039 apart, stay different.
    return pattern_ == other.pattern_ && std::fabs(r_ - other.r_) < eps && std::fabs(g_ - other.g_) < eps &&
           std::fabs(b_ - other.b_) < eps && std::fabs(a_ - other.a_) < eps;
}

bool colorsEqual(const Ref<UIColor>& a, const Ref<UIColor>& b) {
    // With at least one side null, the result is true only if both are, and the dereference below
    // is never reached with a null.
    if (!a || !b) return !a && !b;
    return a->isEqual(*b);
}
