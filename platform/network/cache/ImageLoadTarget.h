#pragma once
// Something that shows a picture loaded by URL: an image view, a button
// (per state, through a small adapter), a carousel page. The image loader
// keeps one load per target: starting a new one cancels the previous.
// The loader never decodes: the target turns the data into its image.
#include <memory>

#include "core/Bytes.h"
#include "core/NSObject.h"

class ImageLoadTarget {
public:
    virtual ~ImageLoadTarget() = default;
    // At the start of every load, with the caller's placeholder (an image
    // object of the target's own kind; null for none).
    virtual void imageLoadShowPlaceholder(const Ref<NSObject>& placeholder) = 0;
    // On the main thread when the picture is there; at once, inside the load
    // call, when it is in the memory cache.
    virtual void imageLoadShowImageData(const std::shared_ptr<const Bytes>& data) = 0;
};
