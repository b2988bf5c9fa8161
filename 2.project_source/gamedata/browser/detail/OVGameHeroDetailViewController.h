#pragma once
// One hero of the game database: the header, then four tabs (skills and
// attributes, recommended items, strategy, story). The detail is read off
// the main thread; a hero the database does not hold shows an error text and
// no tabs.
#include <cstdint>

#include "base/OVBaseViewController.h"
#include "gamedata/browser/detail/OVHeroDetailSegmentViewControllerDelegate.h"

class OVHeroHeaderView;
class OVHeroDetailSegmentViewController;
class OVHeroModel;
class UIScrollView;

class OVGameHeroDetailViewController : public OVBaseViewController,
                                       public OVHeroDetailSegmentViewControllerDelegate {
public:
    static constexpr std::int64_t kStrategyIndex = 2;

    // The hero needs only its code and name.
    explicit OVGameHeroDetailViewController(Ref<OVHeroModel> hero) : heroModel_(std::move(hero)) {}

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    const Ref<OVHeroModel>& heroModel() const { return heroModel_; }
    const Ref<OVHeroHeaderView>& headerView() const { return headerView_; }
    const Ref<OVHeroDetailSegmentViewController>& segmentController() const { return segmentController_; }
    const Ref<UIViewController>& strategySubController() const { return strategySubController_; }
    const Ref<UIScrollView>& scrollView() const { return scrollView_; }
    // True once the detail load has ended without a hero.
    bool showsMissingHero() const { return missingHero_; }

    // Opens the skins page with the hero shown.
    void skinClick();

    void detailSegmentViewControllerSeletedIndex(OVHeroDetailSegmentViewController& controller,
                                                 std::int64_t index) override;

private:
    void didLoadDetail(const Ref<OVHeroModel>& detail);
    void setupLayout();
    void createScrollView();
    void createHeaderView();
    void createSubController();
    void showMissingHero();

    Ref<OVHeroModel> heroModel_;
    Ref<UIScrollView> scrollView_;
    Ref<UIView> contentView_;
    Ref<OVHeroHeaderView> headerView_;
    Ref<OVHeroDetailSegmentViewController> segmentController_;
    Ref<UIViewController> strategySubController_;
    double headerHeight_ = 0;
    bool missingHero_ = false;
};
