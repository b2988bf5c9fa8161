#pragma once
// The paging view of the scroll container: a drag that starts on a view
// inside a page's own scroll view (a horizontal strip) scrolls that view,
// not the pages. Each touch test turns the paging on or off for that.
#include "uikit/UIScrollView.h"

class OVContainerScrollView : public UIScrollView {
public:
    using UIScrollView::UIScrollView;
    Ref<UIView> hitTest(CGPoint point, UIEvent* event) override;
};
