#pragma once
// What a scroll container view asks of its delegate and tells it. A page or
// a title the delegate does not give (nullptr / nullopt) is taken from the
// controller of that tab.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"

class OVScrollContainerView;
class UIImage;
class UIView;
class UIViewController;

class OVScrollContainerViewDelegate {
public:
    virtual ~OVScrollContainerViewDelegate() = default;
    virtual std::int64_t numberOfTab(OVScrollContainerView& view) = 0;
    virtual Ref<UIView> contentViewOfTab(OVScrollContainerView& /*view*/, std::int64_t /*index*/) { return nullptr; }
    virtual Ref<UIViewController> contentViewControllerOfTab(OVScrollContainerView& /*view*/, std::int64_t /*index*/) {
        return nullptr;
    }
    virtual std::optional<std::string> contentViewTitleOfIndex(OVScrollContainerView& /*view*/,
                                                               std::int64_t /*index*/) {
        return std::nullopt;
    }
    virtual Ref<UIImage> contentViewImageOfIndex(OVScrollContainerView& /*view*/, std::int64_t /*index*/) {
        return nullptr;
    }
    virtual void contentViewDidselectIndexOfTab(OVScrollContainerView& /*view*/, std::int64_t /*index*/) {}
};
