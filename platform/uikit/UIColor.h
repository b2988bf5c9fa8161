#pragma once
// Colours in device RGB with components 0..1, or a pattern of an image.
#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIImage;

class UIColor : public NSObject {
public:
    // Components are clamped to 0..1.
    UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);

    static Ref<UIColor> colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static Ref<UIColor> colorWithWhite(CGFloat white, CGFloat alpha);
    // A colour that tiles an image; it draws as the image and reads as clear.
    static Ref<UIColor> colorWithPatternImage(const Ref<UIImage>& image);

    // The named colours are shared objects: each call returns the same one.
    static Ref<UIColor> clearColor();
    static Ref<UIColor> blackColor();
    static Ref<UIColor> whiteColor();
    static Ref<UIColor> grayColor();
    static Ref<UIColor> lightGrayColor();
    static Ref<UIColor> darkGrayColor();
    static Ref<UIColor> redColor();
    static Ref<UIColor> greenColor();
    static Ref<UIColor> blueColor();
    static Ref<UIColor> cyanColor();
    static Ref<UIColor> yellowColor();
    static Ref<UIColor> magentaColor();
    static Ref<UIColor> orangeColor();
    static Ref<UIColor> purpleColor();
    static Ref<UIColor> brownColor();
    // The default tint of the platform (0, 122, 255).
    static Ref<UIColor> systemBlueColor();

    Ref<UIColor> colorWithAlphaComponent(CGFloat alpha) const;

    CGFloat red() const { return r_; }
    CGFloat green() const { return g_; }
    CGFloat blue() const { return b_; }
    CGFloat alpha() const { return a_; }
    // getRed:green:blue:alpha: — false for pattern colours (the outputs stay 0).
    bool getRed(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const;
    bool getWhite(CGFloat* white, CGFloat* alpha) const;

    const Ref<UIImage>& patternImage() const { return pattern_; }

    // Same components (within 1/1000) and the same pattern image.
    bool isEqual(const UIColor& other) const;
    bool operator==(const UIColor& other) const { return isEqual(other); }

private:
    CGFloat r_, g_, b_, a_;
    Ref<UIImage> pattern_;
};

// Equality of two possibly-null colours (null equals only null).
bool colorsEqual(const Ref<UIColor>& a, const Ref<UIColor>& b);
