#pragma once
// The story and relations tab: four groups of related heroes (each opens its
// detail page) under a large title, then the hero's story. The relation
// fields are lists of hero codes; only whole numbers among them reach the
// database, as bound values.
#include <string>
#include <vector>

#include "core/ValueFwd.h"
#include "gamedata/browser/detail/OVHeroDetailGridPage.h"

class OVHeroDetailStoryViewController : public OVHeroDetailGridPage {
public:
    void processData() override;
    // The whole-number codes of a comma-separated field, in field order.
    static std::vector<std::int64_t> heroCodesOfRelation(const std::string& field);
    // The story header's height at the screen width.
    double storyHeight() const;

    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView&,
                                                                              UICollectionViewLayout&,
                                                                              NSInteger section) override;
};
