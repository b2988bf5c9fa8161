#pragma once
// Told when a lazily loaded picture has arrived (or failed: size 0 × 0).
#include "uikit/Geometry.h"

class OVLazyImageView;

class OVLazyImageViewDelegate {
public:
    virtual ~OVLazyImageViewDelegate() = default;
    virtual void ovLazyImageViewDidChangeImageSize(OVLazyImageView& /*view*/, CGSize /*size*/) {}
};
