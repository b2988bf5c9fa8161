#pragma once
// A video's first frame in an image view: the picture the image cache holds
// under the video's URL, else the frame grabbed from the video (a local
// file, or an http(s) one fetched with a size cap) and then cached, so the
// next request for that video is served from the cache. Until a frame is
// there the view shows a drawn placeholder. A newer request on the same
// (reused) view cancels the older one: its frame is cached but not shown.
#include <memory>
#include <string>

#include "core/NSObject.h"

class UIImage;
class UIImageView;

namespace UIImageView_VideoThumbnail {

inline constexpr const char* kVideoThumbnailPlaceholder = "post_video_cover_default";

// An empty URL clears the image.
void ov_setThumbnailWithVideoURL(const Ref<UIImageView>& imageView, const std::string& videoURL);
// The first frame of a local stand-in movie; null when none can be read.
Ref<UIImage> thumbnailFromVideoAtURL(const std::string& videoURL);
std::string ov_videoURL(const UIImageView* imageView);
void ov_cancelCurrentOperation(const UIImageView* imageView);

}  // namespace UIImageView_VideoThumbnail
