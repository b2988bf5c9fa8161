#pragma once
// Pictures stacked top to bottom into one: as wide as the widest, as high as
// all together, each at the left edge, on a transparent background. Used for
// long screenshots made of several parts (a header, a bar, a list's whole
// content).
#include <vector>

#include "uikit/UIImage.h"

namespace image_stack {

// Null entries are skipped; null when nothing is left. The result has the
// largest scale of the parts; a part of another scale is resampled to it.
Ref<UIImage> stackVertically(const std::vector<Ref<UIImage>>& images);

}  // namespace image_stack
