/*
 * Keeps just the chosen page attached as a child controller of the container, adding its view to
 * the scroll view when it has no superview yet.
 */
#include "container/OVContainerPages.h"

namespace OVContainerPages {

void showChildAtIndex(const Ref<UIViewController>& parent, const std::vector<Ref<UIViewController>>& children,
                      const Ref<UIScrollView>& pages, std::int64_t index) {
    if (children.empty() || !parent || !pages) return;
    const CGSize pageSize = pages->frame().size;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto& child = children[i];
        if (!child) continue;
        // An index matching no child attaches nothing and still detaches the others.
        if (static_cast<std::int64_t>(i) == index) {
            if (child->parentViewController() != parent) {
                parent->addChildViewController(child);
                child->didMoveToParentViewController(parent);
            }
            auto page = child->view();
            if (!page->superview()) {
                // Pages lie side by side: at width 320, index 2 starts at x 640.
                page->setFrame(CGRect{static_cast<double>(index) * pageSize.width, 0, pageSize.width,
                                      pageSize.height});
                pages->addSubview(page);
            }
        } else if (child->parentViewController() == parent) {
            // UIKit containment order: announce the nil parent first, then remove.
            child->willMoveToParentViewController(nullptr);
            child->removeFromParentViewController();
        }
    }
}

}  // namespace OVContainerPages
