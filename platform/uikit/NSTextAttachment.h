#pragma once
// An inline image in attributed text. It stands for one U+FFFC character and
// takes its bounds (or the image size when the bounds are empty) in a line.
#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIImage;

class NSTextAttachment : public NSObject {
public:
    const Ref<UIImage>& image() const { return image_; }
    void setImage(Ref<UIImage> image) { image_ = std::move(image); }
    // y is measured up from the baseline (negative moves the image down).
    CGRect bounds() const { return bounds_; }
    void setBounds(const CGRect& bounds) { bounds_ = bounds; }
    // The bounds used for layout: bounds, or the image size at the baseline.
    CGRect layoutBounds() const;

private:
    Ref<UIImage> image_;
    CGRect bounds_;
};
