/*
 * Finds a scroll view's refresh header and footer by searching its subviews for the matching type,
 * so the view tree itself is the only record of what is installed. Setting a slot removes the old
 * view and inserts the new one.
 */
#include "uikit/UIScrollView+Refresh.h"

#include "uikit/RefreshAutoStateFooter.h"
#include "uikit/RefreshHeader.h"
#include "uikit/UIScrollView.h"

namespace {
template <class T>
Ref<T> refreshSlotView(const UIScrollView& scrollView) {
    for (const auto& v : scrollView.subviews()) {
        if (auto found = std::dynamic_pointer_cast<T>(v)) return found;
    }
    return nullptr;
}

template <class T>
void replaceRefreshSlotView(UIScrollView& scrollView, const Ref<T>& view) {
    auto old = refreshSlotView<T>(scrollView);
    // Reinstalling the same view, or null into an empty slot, changes nothing.
    if (old == view) return;
    if (old) old->removeFromSuperview();
    // Index 0 places the view behind the other subviews, so it does not cover the content.
    if (view) scrollView.insertSubview(view, 0);
}
}  // namespace

namespace UIScrollView_Refresh {

Ref<RefreshHeader> header(const UIScrollView& scrollView) { return refreshSlotView<RefreshHeader>(scrollView); }

void setHeader(UIScrollView& scrollView, const Ref<RefreshHeader>& header) {
    replaceRefreshSlotView(scrollView, header);
}

Ref<RefreshAutoStateFooter> footer(const UIScrollView& scrollView) {
    return refreshSlotView<RefreshAutoStateFooter>(scrollView);
}

void setFooter(UIScrollView& scrollView, const Ref<RefreshAutoStateFooter>& footer) {
    replaceRefreshSlotView(scrollView, footer);
}

}  // namespace UIScrollView_Refresh
