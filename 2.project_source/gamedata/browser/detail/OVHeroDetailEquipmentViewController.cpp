/*
 * Fills the grid page with three sections: recommended items at index 0, then the two skill
 * orders. processData builds them from the hero, and the base class answers the counts and sizes
 * from that array. The cell and selection methods tell items from skills by section index alone,
 * so the order in processData must stay in step with their tests for section 0. A null hero still
 * yields all three titled sections, just without tiles.
 */
#include "gamedata/browser/detail/OVHeroDetailEquipmentViewController.h"

#include <map>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/item/OVItemModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/item/OVGameEquitDetailViewController.h"
#include "gamedata/browser/shared/OVGameGoodsCellModel.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

namespace {
// Both written into the placeholder skill and compared when a cell is filled, so one constant
// keeps the two sides equal.
constexpr const char* kSkillOrderPlusKey = "+";
}  // namespace

std::vector<Ref<OVSkillModel>> OVHeroDetailEquipmentViewController::skillOrder(const OVHeroModel* hero,
                                                                               const std::string& order) {
    auto plus = New<OVSkillModel>();
    plus->skillKey = kSkillOrderPlusKey;
    std::map<char, Ref<OVSkillModel>> keys{{'+', plus}};
    if (hero) {
        // A missing skill gets no entry, which keeps null models out of the result. For a hero
        // without a W skill, "QW+Q" gives Q, +, Q.
        if (hero->q_skill_model) keys['Q'] = hero->q_skill_model;
        if (hero->w_skill_model) keys['W'] = hero->w_skill_model;
        if (hero->e_skill_model) keys['E'] = hero->e_skill_model;
        if (hero->r_skill_model) keys['R'] = hero->r_skill_model;
    }
    std::vector<Ref<OVSkillModel>> skills;
    for (char c : order) {
        // Bytes of other characters (any non-ASCII text) match no key.
        const auto it = keys.find(c);
        if (it != keys.end()) skills.push_back(it->second);
    }
    return skills;
}

void OVHeroDetailEquipmentViewController::processData() {
    const auto* hero = heroModel().get();
    auto items = New<OVGameGoodsCellModel>();
    items->title = NSBundle_Orvyn::ovLocalizedString("Hero_suggestItem");
    if (hero && hero->recommendedEquipments) {
        // Built in place from the iterator pair, which also converts the item references to the
        // element type of cells. With no recommendations cells stays unset.
        items->cells.emplace(hero->recommendedEquipments->begin(), hero->recommendedEquipments->end());
    }
    std::vector<Ref<OVGameGoodsCellModel>> sections{items};
    const std::pair<const char*, std::string> orders[] = {
        {"Hero_skillAddSuggest1", hero ? hero->addition1.value_or("") : std::string()},
        {"Hero_skillAddSuggest2", hero ? hero->addition2.value_or("") : std::string()},
    };
    for (const auto& [key, order] : orders) {
        auto section = New<OVGameGoodsCellModel>();
        section->title = NSBundle_Orvyn::ovLocalizedString(key);
        const auto skills = skillOrder(hero, order);
        // Unlike the items, cells is set here even when the order text is empty; it then holds an
        // empty list.
        section->cells.emplace(skills.begin(), skills.end());
        sections.push_back(section);
    }
    setDataArray(std::move(sections));
}

Ref<UICollectionViewCell> OVHeroDetailEquipmentViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    // The cast relies on collectionView() in the base class having registered OVGameHeroCell under
    // this identifier.
    auto cell = std::static_pointer_cast<OVGameHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kHeroCellIdentifier, indexPath));
    const auto* section = sectionAt(indexPath.section());
    if (!section) return cell;
    const auto row = static_cast<std::size_t>(indexPath.item());
    if (indexPath.section() == 0) {
        // rowAt is asked for the model type of this section; a null result leaves the cell's
        // content untouched.
        if (auto item = section->rowAt<OVItemModel>(row)) {
            cell->titleLabel()->setText(item->name.value_or(""));
            UIImageView_WebCache::setImageWithURL(cell->imageView(), item->getIconUrlString());
        }
    } else if (auto skill = section->rowAt<OVSkillModel>(row)) {
        const std::string key = skill->skillKey.value_or("");
        cell->titleLabel()->setText(key);
        if (key == kSkillOrderPlusKey) {
            // Cells are reused, so a download started for an earlier skill may still be running.
            // Without the cancel it could finish later and replace the plus picture.
            UIImageView_WebCache::cancelCurrentImageLoad(cell->imageView());
            cell->imageView()->setImage(UIImage_Orvyn::ovImageNamed("game_hero_skill_add"));
        } else {
            UIImageView_WebCache::setImageWithURL(cell->imageView(), skill->getIconUrlString());
        }
    }
    return cell;
}

Ref<UICollectionReusableView> OVHeroDetailEquipmentViewController::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) {
    return storyHeader(collectionView, kind, indexPath);
}

void OVHeroDetailEquipmentViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                                const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    // Skill tiles have no detail page: a tap on one is deselected above and ends here.
    if (indexPath.section() != 0) return;
    const auto* section = sectionAt(0);
    auto item = section ? section->rowAt<OVItemModel>(static_cast<std::size_t>(indexPath.item())) : nullptr;
    if (!item) return;
    auto detail = New<OVGameEquitDetailViewController>();
    detail->setItemModel(item);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}
