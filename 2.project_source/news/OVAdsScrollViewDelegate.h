#pragma once
// Where the advertising strip takes its pictures from and tells its taps.
// Only the count is required; the strip asks for an image first and for an
// image address only when the image operation is not answered.
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "uikit/NSIndexPath.h"

class OVAdsScrollView;
class UIImage;

class OVAdsScrollViewDelegate {
public:
    virtual ~OVAdsScrollViewDelegate() = default;
    virtual NSInteger numberOfImageForAdsScrollView(OVAdsScrollView& strip) = 0;
    // Unanswered (nullopt) by default.
    virtual std::optional<Ref<UIImage>> imgageForAdsScrollView(OVAdsScrollView& /*strip*/, NSInteger /*index*/) {
        return std::nullopt;
    }
    virtual std::optional<std::string> imgUrlForAdsScrollView(OVAdsScrollView& /*strip*/, NSInteger /*index*/) {
        return std::nullopt;
    }
    virtual void adsScrollViewDidTapIndex(OVAdsScrollView& /*strip*/, NSInteger /*index*/) {}
};
