#pragma once
// The recommended items and skill order tab: the recommended items (each
// opens its detail page) and the two suggested skill-up orders, one tile per
// level-up ("Q", "W", "E", "R", or "+" for an attribute level).
#include <string>
#include <vector>

#include "gamedata/browser/detail/OVHeroDetailGridPage.h"

class OVSkillModel;

class OVHeroDetailEquipmentViewController : public OVHeroDetailGridPage {
public:
    void processData() override;
    // The skills of an order text, one per known key character; other
    // characters and skills the hero lacks are skipped.
    static std::vector<Ref<OVSkillModel>> skillOrder(const OVHeroModel* hero, const std::string& order);

    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
};
