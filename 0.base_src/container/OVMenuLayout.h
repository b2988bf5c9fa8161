#pragma once
// The pages of the menu display container: one horizontal row of cells,
// each the size of the collection view, without gaps.
#include "uikit/UICollectionViewFlowLayout.h"

class OVMenuLayout : public UICollectionViewFlowLayout {
public:
    void prepareLayout() override;
};
