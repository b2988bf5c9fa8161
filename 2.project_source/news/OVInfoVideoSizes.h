#pragma once
// The two-column video tile of the feed grids: (W - 30) / 2 wide and
// (width - 10) * 9 / 16 + 40 high, W the main screen's width.
#include "uikit/Geometry.h"

namespace OVInfoVideoSizes {

CGSize tileSize();

}  // namespace OVInfoVideoSizes
