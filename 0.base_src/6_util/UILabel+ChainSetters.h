#pragma once
// Chainable label set-up (category ChainSetters on UILabel): each setter
// returns the label, so calls nest:
//   textAlign(titleColor(fontSize(label, 14), "333333"), NSTextAlignment::Center)
// A null label stays null.
#include <string_view>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UILabel;
enum class NSTextAlignment;

namespace UILabel_ChainSetters {

// Font = the system font of that size.
Ref<UILabel> fontSize(const Ref<UILabel>& label, CGFloat size);
// Text colour = colorWithHexString of the text.
Ref<UILabel> titleColor(const Ref<UILabel>& label, std::string_view hex);
// Number of lines = the value truncated toward zero.
Ref<UILabel> numberLines(const Ref<UILabel>& label, CGFloat lines);
Ref<UILabel> textAlign(const Ref<UILabel>& label, NSTextAlignment alignment);
// Background colour = colorWithHexString of the text.
Ref<UILabel> backColor(const Ref<UILabel>& label, std::string_view hex);

}  // namespace UILabel_ChainSetters
