#pragma once
// The page containment the paged containers share: the child at `index` joins
// `parent` and its view lies on the page of `pages` at that index (added once,
// at the frame it gets then); every other child that belongs to `parent`
// leaves it and hears so, its view staying where it is.
#include <cstdint>
#include <vector>

#include "uikit/UIScrollView.h"
#include "uikit/UIViewController.h"

namespace OVContainerPages {

void showChildAtIndex(const Ref<UIViewController>& parent, const std::vector<Ref<UIViewController>>& children,
                      const Ref<UIScrollView>& pages, std::int64_t index);

}  // namespace OVContainerPages
