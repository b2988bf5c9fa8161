#pragma once
// Loads a picture by URL into an image view through the image cache: the
// placeholder at once, the picture when it is there (at once when it is in
// memory). One load per image view: a new call cancels the previous one, so
// a reused cell never shows an old picture. The image view is held weakly.
// Data that does not decode leaves the placeholder. An animated GIF plays in
// the view (UIImageView+AnimatedGif); the completion gets its first frame.
// Main thread.
#include <functional>
#include <string>

#include "core/NSObject.h"

class UIImage;
class UIImageView;
class NSError;

namespace UIImageView_WebCache {

using Completion = std::function<void(const Ref<UIImage>& image, const Ref<NSError>& error)>;

void setImageWithURL(const Ref<UIImageView>& imageView, const std::string& url,
                     const Ref<UIImage>& placeholder = nullptr, Completion completion = {});
// The same for a file of the app's own (a bundle's picture, an animated GIF
// plays) by its path: loaded as a "file" URL, its folder let through the
// downloader's local-file rule.
void setImageWithAppFile(const Ref<UIImageView>& imageView, const std::string& path,
                         const Ref<UIImage>& placeholder = nullptr, Completion completion = {});
void cancelCurrentImageLoad(const Ref<UIImageView>& imageView);
// Makes every picture carousel load its pages through the image cache
// (process-wide; calling it again changes nothing).
void installCarouselImageLoader();

}  // namespace UIImageView_WebCache
