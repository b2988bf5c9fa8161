#pragma once
// Round avatars from a URL (category CirelImage): the placeholder shows at
// once; a picture that arrives is shown cut to a circle. When nothing
// arrives the placeholder stays (it is not cut).
#include <string>

#include "core/NSObject.h"

class UIImageView;

namespace UIImageView_CirelImage {

inline constexpr const char* kCircleImagePlaceholder = "personal_default_profile";

void OV_setCircleImage(const Ref<UIImageView>& imageView, const std::string& url);

}  // namespace UIImageView_CirelImage
