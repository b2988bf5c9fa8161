#pragma once
// A collection view whose empty background lets touches through to the
// views behind it; its cells still take them.
#include "uikit/UICollectionView.h"

class OVCustomCollectionView : public UICollectionView {
public:
    using UICollectionView::UICollectionView;
    Ref<UIView> hitTest(CGPoint point, UIEvent* event) override;
};
