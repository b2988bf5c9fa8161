#pragma once
// Framework-bundle pictures for the widgets: an image view shows the named
// image, or, while the bundle lacks it, carries the name so that the
// renderer draws a labelled placeholder in its place.
#include <string>

#include "core/NSObject.h"

class UIImage;
class UIImageView;

namespace OVBundleImage {
// The image of that name (null when missing) after putting it into the view.
Ref<UIImage> show(const Ref<UIImageView>& imageView, const std::string& name);
// The name of what the view shows: the image's name, or the missing one.
std::string shownName(const Ref<UIImageView>& imageView);
}  // namespace OVBundleImage
