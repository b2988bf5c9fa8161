#pragma once
// Sizes of the game-data screens by screen class: one value for every class
// but the 4.7-inch (6) and 5.5-inch (7) phones, which have their own.
#include "6_util/UIDevice+Category.h"
#include "uikit/Geometry.h"

class OVGameDeviceSizes {
public:
    static double pick(double other, double class6, double class7) {
        switch (UIDevice_Category::currentResolution()) {
        case 6: return class6;
        case 7: return class7;
        default: return other;
        }
    }
    // An item tile of the item grids.
    static CGSize itemTileSize() { return CGSize{pick(55, 64, 71), pick(75, 84, 91)}; }
    // The 4-inch layout scaled by 667/568 or 736/568 on the larger phones,
    // rounded to single precision.
    static double scaled(double value) {
        return static_cast<float>(pick(value, value * 667 / 568, value * 736 / 568));
    }
};
