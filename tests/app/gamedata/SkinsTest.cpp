/*
 * Drives the hero skin pages through the real view hierarchy: a test opens a page with a chosen
 * list of heroes, acts on it by direct delegate calls or simulated touches, then reads back
 * frames, indices and titles. Expected hero and skin values come from the same database service
 * the pages use, so no hero names are written into the tests. The page under test couples a ring
 * of skins, a strip of heroes and a modal grid through one selected index. Layout has to run
 * before any geometry is read, and timed waits let transitions finish.
 */
#include <cmath>
#include <string>
#include <vector>

#include "GameDataTestSupport.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "gamedata/browser/skins/OVHasHeroListViewController.h"
#include "gamedata/browser/skins/OVHasHeroViewController.h"
#include "gamedata/browser/skins/OVHasSkinCell.h"
#include "gamedata/browser/skins/OVHeroFlowLayout.h"
#include "network/Reachability.h"
#include "uikit/RotaryCarouselView.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewLayoutAttributes.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using gamedatatest::GameDataTest;

namespace {

class SkinsTest : public GameDataTest {
protected:
    // The heroes are handed over before the push, and the forced layout pass afterwards means
    // callers can read frames at once. The push is not animated, so no wait is needed here.
    Ref<OVHasHeroViewController> open(std::vector<Ref<OVHeroModel>> heroes) {
        auto root = New<UIViewController>();
        show(root);
        auto page = New<OVHasHeroViewController>();
        page->setHasHeroArrays(std::move(heroes));
        navigation->pushViewController(page, false);
        window->layoutIfNeeded();
        return page;
    }
    static std::vector<Ref<OVHeroModel>> heroes(std::size_t count) {
        auto all = OVDBHeroService::getHerosOfStr();
        // The minimum keeps resize from growing the list: with fewer heroes in the database than
        // asked for, it would otherwise append null entries.
        all.resize(std::min(count, all.size()));
        return all;
    }
};


TEST_F(SkinsTest, OneHeroShowsOnlyItsRingOfSkinsWithoutConflictingPlacements) {
    // Capturing starts before the page opens because the placement warnings would be printed
    // during its layout. Only output that mentions the ring's class fails the test; other text on
    // stderr is tolerated.
    testing::internal::CaptureStderr();
    auto page = open(heroes(1));
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings.find("RotaryCarouselView"), std::string::npos) << warnings;
    EXPECT_TRUE(page->hidenBottom());
    EXPECT_TRUE(page->bottomCollectionView()->isHidden());
    EXPECT_TRUE(page->arrowImgView()->isHidden());
    const auto hero = page->hasHeroArrays()[0];
    EXPECT_EQ(page->title(), hero->name.value_or(""));
    const auto skins = OVDBHeroService::getHeroSkinWithHeroCode(hero->code);
    ASSERT_FALSE(skins.empty());
    const auto& ring = page->topCollectionView();
    EXPECT_EQ(ring->numberOfItems(), static_cast<NSInteger>(skins.size()));
    EXPECT_EQ(ring->placeholderViews().size(), 2u);
    // The ring stands 20 points above the page's centre, a card and its name high.
    const auto root = page->view();
    EXPECT_DOUBLE_EQ(ring->frame().midY(), root->bounds().midY() - 20);
    EXPECT_DOUBLE_EQ(ring->frame().height(), page->cardSize().height + 35);
    auto label = std::dynamic_pointer_cast<UILabel>(
        ring->itemViews()[0]->viewWithTag(OVHasHeroViewController::kSkinLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), skins[0]->name.value_or(""));
    // The card is two thirds as wide as it is high.
    EXPECT_DOUBLE_EQ(page->cardSize().width, page->cardSize().height * 2 / 3);
}

TEST_F(SkinsTest, TheStripAndTheGridChooseTheHero) {
    auto page = open(heroes(4));
    EXPECT_FALSE(page->hidenBottom());
    auto& strip = *page->bottomCollectionView();
    // Four heroes give eight items: two spacers in front and two behind, so that the first and
    // last hero can also reach the centre. A hero's item is therefore its index plus 2.
    EXPECT_EQ(strip.numberOfItemsInSection(0), 8);
    EXPECT_EQ(page->selectedIndex(), 0);
    // A spacer does nothing; hero 2 is item 4.
    page->collectionViewDidSelectItemAtIndexPath(strip, NSIndexPath::indexPathForItem(0, 0));
    EXPECT_EQ(page->selectedIndex(), 0);
    page->collectionViewDidSelectItemAtIndexPath(strip, NSIndexPath::indexPathForItem(4, 0));
    EXPECT_EQ(page->selectedIndex(), 2);
    EXPECT_EQ(page->title(), page->hasHeroArrays()[2]->name.value_or(""));
    EXPECT_EQ(page->heroSkinArray().size(),
              OVDBHeroService::getHeroSkinWithHeroCode(page->hasHeroArrays()[2]->code).size());
    // The grid hands back an index and closes.
    UITestDriver driver;
    // The grid is presented modally, so the test waits for the transition before it asks the
    // navigation controller for it.
    ASSERT_TRUE(driver.tap(page->arrowImgView()));
    driver.wait(0.6);
    auto grid = std::dynamic_pointer_cast<OVHasHeroListViewController>(navigation->presentedViewController());
    ASSERT_TRUE(grid);
    // The grid has no spacers: item 3 is hero 3, whereas in the strip the same hero is item 5.
    grid->collectionViewDidSelectItemAtIndexPath(*grid->collectionView(), NSIndexPath::indexPathForItem(3, 0));
    driver.wait(0.6);
    EXPECT_EQ(page->selectedIndex(), 3);
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(SkinsTest, TheStripSinksAlongAnArcAndSnapsToAnIcon) {
    auto page = open(heroes(6));
    auto& strip = *page->bottomCollectionView();
    auto layout = std::dynamic_pointer_cast<OVHeroFlowLayout>(strip.collectionViewLayout());
    ASSERT_TRUE(layout);
    // Five cells take 250 of the 375 points, and the remaining 125 are shared by six gaps, about
    // 20.83 each.
    const double inset = (375.0 - 250) / 6;
    EXPECT_DOUBLE_EQ(layout->itemInset(), inset);
    // Five cells fill the screen: the middle one rests at the centre.
    const auto shown = layout->layoutAttributesForElementsInRect(CGRect{0, 0, 375, 180});
    for (const auto& a : shown) {
        const double d = 187.5 - a->frame().midX();
        // Cells lie on a circle of radius 320 whose top is at the screen's centre. The middle cell
        // has d = 0 and does not sink; its neighbour, 50 + 20.83 = 70.83 points away, sinks by 320
        // - sqrt(102400 - 5017) = about 7.94.
        EXPECT_NEAR(a->transform().ty, 320 - std::sqrt(320 * 320 - d * d), 1e-9);
        if (std::fabs(d) < 1e-6) { EXPECT_EQ(a->zIndex(), 1); }
    }
    // Any proposed offset ends with one cell exactly at the centre.
    for (double proposed : {3.0, 40.0, 77.7, 130.0}) {
        const CGPoint target = layout->targetContentOffsetForProposedContentOffset(CGPoint{proposed, 0});
        bool centred = false;
        // The qualified call bypasses the subclass's override and yields the plain flow positions.
        // The searched area reaches 100 points past the screen on both sides, hence 375 + 200 =
        // 575.
        for (const auto& a : layout->UICollectionViewFlowLayout::layoutAttributesForElementsInRect(
                 CGRect{target.x - 100, 0, 575, 180})) {
            centred = centred || std::fabs(a->frame().midX() - (target.x + 187.5)) < 1e-6;
        }
        EXPECT_TRUE(centred) << proposed;
    }
}

TEST_F(SkinsTest, TheRingTurnsByDragAndSettlesOnAnItem) {
    // A hero with a single skin could not turn to item 1, so the query picks one that has at least
    // two.
    const auto codes = integers("select hero_code from hero_skin group by hero_code having count(*) >= 2");
    ASSERT_FALSE(codes.empty());
    auto page = open({OVDBHeroService::getByCode(codes[0])});
    const auto& ring = page->topCollectionView();
    ASSERT_GE(ring->numberOfItems(), 2);
    EXPECT_EQ(ring->currentItemIndex(), 0);
    EXPECT_DOUBLE_EQ(ring->angleOfItem(0), 0);
    UITestDriver driver;
    const CGPoint centre = ring->convertPointToWindow(CGPoint{ring->bounds().midX(), ring->bounds().midY()});
    // Dragging 150 points to the left brings the next item forward. An angle of exactly 0
    // afterwards shows that the ring came to rest on the item and not between two.
    ASSERT_TRUE(driver.swipe(centre, CGPoint{centre.x - 150, centre.y}));
    EXPECT_EQ(ring->currentItemIndex(), 1);
    EXPECT_DOUBLE_EQ(ring->angleOfItem(1), 0);
}

TEST_F(SkinsTest, TheDetailPageOpensTheSkinsOfItsHeroOnly) {
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    auto listed = OVDBHeroService::getHerosOfStr().at(0);
    auto detail = New<OVGameHeroDetailViewController>(listed);
    show(detail);
    // The page builds its segments some time after it is shown, and the skins button is checked
    // only once they exist.
    ASSERT_TRUE(waitFor([&] { return detail->segmentController() != nullptr; }));
    ASSERT_TRUE(detail->navigationItem()->rightBarButtonItem());
    detail->skinClick();
    UITestDriver driver;
    driver.wait(0.5);
    auto skins = std::dynamic_pointer_cast<OVHasHeroViewController>(navigation->topViewController());
    ASSERT_TRUE(skins);
    ASSERT_EQ(skins->hasHeroArrays().size(), 1u);
    EXPECT_EQ(skins->hasHeroArrays()[0]->code, listed->code);
    EXPECT_TRUE(skins->fromHeroDetail());
    // A hero the database does not hold offers no skins button.
    auto missing = New<OVHeroModel>();
    // This code must stay absent from the database, since the second half of the test depends on
    // the lookup finding nothing.
    missing->code = 987654321;
    auto empty = New<OVGameHeroDetailViewController>(missing);
    show(empty);
    ASSERT_TRUE(waitFor([&] { return empty->showsMissingHero(); }));
    EXPECT_FALSE(empty->navigationItem()->rightBarButtonItem());
    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);
}

// Needs neither window nor database, hence no fixture. Of the 120 points of height the name line
// takes the lowest 25, which leaves 95 for the picture.
TEST(SkinCellTest, TheNameLineSitsUnderTheCard) {
    auto cell = New<OVHasSkinCell>(CGRect{0, 0, 80, 120});
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->label()->frame(), (CGRect{0, 95, 80, 25}));
    EXPECT_EQ(cell->imageView()->frame(), (CGRect{0, 0, 80, 95}));
}

}  // namespace
