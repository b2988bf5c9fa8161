#pragma once
// Per-section and per-item sizes a flow layout asks its collection view's
// delegate for; std::nullopt falls back to the layout's properties.
#include <optional>

#include "uikit/UICollectionViewDelegate.h"

class UICollectionViewLayout;

class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
public:
    virtual std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                                             UICollectionViewLayout& /*layout*/,
                                                                             const NSIndexPath& /*indexPath*/) {
        return std::nullopt;
    }
    virtual std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& /*collectionView*/,
                                                                                   UICollectionViewLayout& /*layout*/,
                                                                                   NSInteger /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
        UICollectionView& /*collectionView*/, UICollectionViewLayout& /*layout*/, NSInteger /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
        UICollectionView& /*collectionView*/, UICollectionViewLayout& /*layout*/, NSInteger /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(
        UICollectionView& /*collectionView*/, UICollectionViewLayout& /*layout*/, NSInteger /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<CGSize> collectionViewLayoutReferenceSizeForFooterInSection(
        UICollectionView& /*collectionView*/, UICollectionViewLayout& /*layout*/, NSInteger /*section*/) {
        return std::nullopt;
    }
};
