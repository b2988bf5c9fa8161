#pragma once
// A video's first frame in an image view. Nothing decodes video here: the
// frame is the picture the image cache holds under the video's address (a
// cover stored with the reply), else a drawn placeholder.
#include <string>

#include "core/NSObject.h"

class UIImageView;

namespace UIImageView_VideoThumbnail {

inline constexpr const char* kVideoThumbnailPlaceholder = "post_video_cover_default";

void ov_setThumbnailWithVideoURL(const Ref<UIImageView>& imageView, const std::string& videoURL);

}  // namespace UIImageView_VideoThumbnail
