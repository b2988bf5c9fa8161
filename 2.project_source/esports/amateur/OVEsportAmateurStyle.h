#pragma once
// The look the amateur match rows share: hex colours, system-font labels,
// hairlines, tinted pictures and the default avatar.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIColor;
class UIImage;
class UIImageView;
class UILabel;
class UIView;

namespace OVEsportAmateurStyle {
Ref<UIColor> color(const char* hex);
Ref<UILabel> label(const char* hex, CGFloat fontSize);
// An image view filled with one colour: the rows' hairlines and dividers.
Ref<UIImageView> line(const char* hex);
// A picture of the bundle tinted with a colour.
Ref<UIImage> tinted(const std::string& name, const char* hex);
// The arrow of rows that open a page.
Ref<UIImage> detailArrow();
// Loads `url` into a round avatar, or shows the default picture when empty.
void showAvatar(const Ref<UIImageView>& avatar, const std::string& url);
// A round avatar on 0xe2e2e2 that takes taps.
Ref<UIImageView> roundAvatar(CGFloat side);
// The avatars of a row of members: cleared, then one round avatar per
// picture address, tagged tagBase + index, a tap reporting its tag. Each is
// added to `container` and handed to `place` with the one before it.
void fillAvatarRow(const Ref<UIView>& container, const std::vector<std::string>& pictures, CGFloat side,
                   std::int64_t tagBase, const std::function<void(std::int64_t tag)>& onTap,
                   const std::function<void(const Ref<UIImageView>& avatar, const Ref<UIView>& previous,
                                            std::size_t index)>& place);
// Width of a one-line text in the system font.
CGFloat textWidth(const std::string& text, CGFloat fontSize);
// The main screen's width in points.
CGFloat screenWidth();
}  // namespace OVEsportAmateurStyle
