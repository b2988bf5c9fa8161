#include "widgets/OVBundleImage.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace OVBundleImage {

Ref<UIImage> show(const Ref<UIImageView>& imageView, const std::string& name) {
    auto image = UIImage_Orvyn::ovImageNamed(name);
    if (!imageView) return image;
    imageView->setImage(image);
    imageView->setMissingImageName(image ? "" : name);
    return image;
}

std::string shownName(const Ref<UIImageView>& imageView) {
    if (!imageView) return "";
    if (imageView->image() && !imageView->image()->name().empty()) {
        // A found picture is named by its full look-up: give the name as it was asked for.
        const std::string& name = imageView->image()->name();
        static const std::string kBundlePrefix = "OrvynFrameworks.bundle/";
        return name.rfind(kBundlePrefix, 0) == 0 ? name.substr(kBundlePrefix.size()) : name;
    }
    return imageView->missingImageName();
}

}  // namespace OVBundleImage
