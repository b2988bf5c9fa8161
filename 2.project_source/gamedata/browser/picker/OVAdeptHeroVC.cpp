/*
 * Runs the choice over two lists: selectedImages_ here holds just the chosen heroes, while the
 * footer keeps its own copy, padded with blank ones for its slots. A tap in the grid changes the
 * list here and pushes it to the footer. A deletion goes the other way: the footer changes its
 * copy first and then calls removeHero through its block. Saving reads the list here, sends out
 * the names and pops the page.
 */
#include "gamedata/browser/picker/OVAdeptHeroVC.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/DispatchQueue.h"
#include "gamedata/browser/hero/OVHeroSearchFilterView.h"
#include "gamedata/browser/hero/OVHeroSearchHelper.h"
#include "gamedata/browser/picker/OVHeroAdeptedView.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "gamedata/browser/shared/OVGameSearchBar.h"
#include "gamedata/browser/shared/OVGameSectionHeader.h"
#include "hud/OVHudUtil.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/StickyHeaderFlowLayout.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVAdeptHeroVC);

void OVAdeptHeroVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("选择擅长英雄");
    auto root = view();
    auto filter = addSearchHeader();
    auto grid = collectionView();
    auto footer = footerView();
    root->addSubview(grid);
    root->addSubview(footer);
    makeConstraints(grid, [&](ConstraintMaker& make) {
        make.top().equalTo(filter->layoutBottom()).offset(0.5);
        make.left().right().equalTo(root);
        // Leaves 170 points for the footer. Its save button takes 42 and stands 36 above the
        // bottom, and with margins of 10 above and below the slots that leaves 72 for them, enough
        // for the largest slot of 64.
        make.bottom().equalTo(root->layoutBottom()).offset(-170);
    });
    makeConstraints(footer, [&](ConstraintMaker& make) {
        make.top().equalTo(grid->layoutBottom());
        make.left().right().bottom().equalTo(root);
    });
    createTestData();
}

const Ref<OVHeroAdeptedView>& OVAdeptHeroVC::footerView() {
    if (!footerView_) {
        footerView_ = New<OVHeroAdeptedView>();
        // The page owns the footer and the footer owns these blocks, so a strong capture would
        // keep the page alive for good.
        Weak<OVAdeptHeroVC> weakSelf = selfRef<OVAdeptHeroVC>();
        footerView_->setTapForSave([weakSelf] {
            if (auto self = weakSelf.lock()) self->save();
        });
        footerView_->setTapForDeleteImage([weakSelf](const Ref<OVHeroModel>& hero) {
            if (auto self = weakSelf.lock()) self->removeHero(hero);
        });
    }
    return footerView_;
}

void OVAdeptHeroVC::createTestData() {
    loadSections([] {
        return std::vector<Section>{{"力量型", OVDBHeroService::getHerosOfStr()},
                                    {"敏捷型", OVDBHeroService::getHerosOfDex()},
                                    {"智力型", OVDBHeroService::getHerosOfInt()}};
    });
}

// Compares pointers, which works because setSelectedImages gave the footer these same objects. The
// footer is not refreshed from here, as it has already changed its own copy.
void OVAdeptHeroVC::removeHero(const Ref<OVHeroModel>& hero) {
    std::erase_if(selectedImages_, [&](const Ref<OVHeroModel>& chosen) { return chosen == hero; });
}

void OVAdeptHeroVC::save() {
    if (selectedImages_.empty()) {
        OVHudUtil::showText("请先选择你所擅长的英雄哦~~~");
        return;
    }
    std::vector<std::string> names;
    // Names go out in the order of choosing; a hero without a name gives an empty string.
    for (const auto& hero : selectedImages_) names.push_back(hero->name.value_or(""));
    if (didSelectedHeros_) didSelectedHeros_(names);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void OVAdeptHeroVC::scrollViewDidScroll(UIScrollView&) { hideKeyBoard(); }

void OVAdeptHeroVC::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                          const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    auto hero = heroAt(indexPath);
    if (!hero) return;
    // The same hero from the search result and from its section is one hero.
    const auto chosen = std::find_if(selectedImages_.begin(), selectedImages_.end(),
                                     [&](const Ref<OVHeroModel>& h) { return h->code == hero->code; });
    if (chosen != selectedImages_.end()) {
        // A second tap takes the hero out again: with A, B and C chosen, tapping B leaves A and C,
        // while tapping a fourth hero D is refused below and changes nothing.
        selectedImages_.erase(chosen);
    } else if (selectedImages_.size() >= kMaxHeroes) {
        OVHudUtil::showText("最多只能选3个英雄哦~~");
        return;
    } else {
        selectedImages_.push_back(hero);
    }
    // Passes a copy, so the blanks the footer adds never count towards kMaxHeroes here.
    footerView()->setSelectedImages(selectedImages_);
}
