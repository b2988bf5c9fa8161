#pragma once
// Colours written as hexadecimal texts ("333333", "0x55a8f3") and the app's
// fixed colours (category HexString on UIColor).
#include <optional>
#include <string>
#include <string_view>

#include "core/NSObject.h"

class UIColor;

namespace UIColor_HexString {

// colorWithHexString(text, 1.0).
Ref<UIColor> colorWithHexString(std::string_view text);
// Six hex digits, optionally after "0x"/"0X", with white space around them;
// the alpha is clamped to 0..1. Anything else answers the platform's grey.
Ref<UIColor> colorWithHexString(std::string_view text, float alpha);
// Channels 0..255, alpha 1.
Ref<UIColor> colorWithRed(unsigned red, unsigned green, unsigned blue);
// Six lower-case hex digits (red, green, blue), each channel truncated;
// "ffffff" for the platform's shared white; none for a null colour.
std::optional<std::string> hexValuesFromUIColor(const Ref<UIColor>& color);

Ref<UIColor> customGrayColor();
Ref<UIColor> customRedColor();
Ref<UIColor> customYellowColor();
Ref<UIColor> customGreenColor();
Ref<UIColor> customBlueColor();

}  // namespace UIColor_HexString
