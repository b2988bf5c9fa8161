#pragma once
// A colour that paints a vertical gradient (category Gradient on UIColor).
#include "core/NSObject.h"

class UIColor;

namespace UIColor_Gradient {

// A pattern colour of a 1-point-wide column, `height` points high, going from
// `from` at the top to `to` at the bottom; filled areas repeat the column
// across and the gradient every `height` points down. Null when a colour is
// null or the height is not positive.
Ref<UIColor> gradientFromColor(const Ref<UIColor>& from, const Ref<UIColor>& to, int height);

}  // namespace UIColor_Gradient
