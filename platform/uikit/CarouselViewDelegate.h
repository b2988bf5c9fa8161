#pragma once
// What a carousel tells its delegate.
#include "uikit/NSIndexPath.h"

class CarouselView;

class CarouselViewDelegate {
public:
    virtual ~CarouselViewDelegate() = default;
    // A finger tapped the picture of page `index` (0 .. number of pages - 1).
    virtual void cycleScrollViewDidSelectItemAtIndex(CarouselView& /*carousel*/, NSInteger /*index*/) {}
};
