#pragma once
// What a page of the segment page controller tells about itself.
#include <optional>
#include <string>

#include "core/NSObject.h"

class UIScrollView;

class OVSegmentPageViewControllerDelegate {
public:
    virtual ~OVSegmentPageViewControllerDelegate() = default;
    // The segment's title (and the text of a drawn segment).
    virtual std::string segmentTitle() = 0;
    // Image names of the segment, normal and selected; none: an empty image.
    virtual std::optional<std::string> segmentImage() { return std::nullopt; }
    virtual std::optional<std::string> segmentSelectedImage() { return std::nullopt; }
    // The page's scrolling list, whose inset and offset move the header;
    // null: the page's view when that is a scroll view.
    virtual Ref<UIScrollView> streachScrollView() { return nullptr; }
};
