#pragma once
// Pieces the host's launch placeholder and sign-in screens share: the
// full-screen picture chosen by screen height, the white back button and
// colours written as hex numbers.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIButton;
class UIColor;
class UIImageView;
class UIView;

namespace LoginScreenParts {

// "Default-568h.png", "750.png" or "1242.png" for screens 568, 667 or 736
// points high; "Default.png" for any other height.
std::string backgroundImageName(CGFloat screenHeight);
// The picture for the main screen's height.
std::string backgroundImageName();

// Shows the named image of the main bundle; a name the bundle lacks draws as
// a placeholder carrying the name.
void showImageNamed(const Ref<UIImageView>& imageView, const std::string& name);
// The name of the image shown, or of the missing one marked by showImageNamed.
std::string shownImageName(const Ref<UIImageView>& imageView);

// Gives the button the named image of the main bundle for the normal state;
// when the bundle lacks it, the button shows the labelled placeholder
// instead, on an image view filling the button that lets touches through.
void showButtonImageNamed(const Ref<UIButton>& button, const std::string& name);
// That placeholder view; null when the button shows its image.
Ref<UIImageView> buttonPlaceholder(const Ref<UIButton>& button);

// A full-screen picture view for the main screen's height, to be placed
// behind every other view.
Ref<UIImageView> makeBackgroundImageView();

// The plain back button at (10, 24, 46, 36) of the screen's view: an arrow
// image "white_back.png" at (0, 10, 8, 16) and the label "返回" (system 16,
// white, centred) at (14, 0, 32, 36).
Ref<UIButton> addBackButton(const Ref<UIView>& screenView);

// 0xRRGGBB, opaque.
Ref<UIColor> color(std::uint32_t rgb);

}  // namespace LoginScreenParts
