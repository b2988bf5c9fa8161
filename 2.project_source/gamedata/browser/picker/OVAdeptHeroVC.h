#pragma once
// Picks up to three heroes the player plays best, for the contest profile:
// the heroes by main attribute with the hero list's search and filters, the
// chosen ones in the footer's slots. Saving hands their names back through a
// block and goes back; every opening starts with nothing chosen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/browser/shared/OVHeroGridPage.h"

class OVHeroAdeptedView;

class OVAdeptHeroVC : public OVHeroGridPage {
public:
    static constexpr std::size_t kMaxHeroes = 3;
    using DidSelectedHeros = std::function<void(const std::vector<std::string>& names)>;
    void setDidSelectedHeros(DidSelectedHeros block) { didSelectedHeros_ = std::move(block); }

    void viewDidLoad() override;
    const Ref<OVHeroAdeptedView>& footerView();
    const std::vector<Ref<OVHeroModel>>& selectedImages() const { return selectedImages_; }
    std::size_t imageCount() const { return selectedImages_.size(); }

    void createTestData();
    void save();

    void scrollViewDidScroll(UIScrollView& scrollView) override;

    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;

protected:
    std::string searchPlaceholder() const override { return "请输入英雄名"; }
    std::string searchResultTitle() const override { return "搜索结果"; }

private:
    void removeHero(const Ref<OVHeroModel>& hero);

    DidSelectedHeros didSelectedHeros_;
    Ref<OVHeroAdeptedView> footerView_;
    std::vector<Ref<OVHeroModel>> selectedImages_;
};
