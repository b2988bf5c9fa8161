/*
 * Walks through the hero list page as a user would: sections, search text, filter buttons, taps on
 * tiles and the advertisement strip. The fixture takes the network down first, so the page fills
 * from the local database and cache, and its opening step waits for all four sections before a
 * test goes on. Tile counts and names are compared with what the database service returns. Tests
 * that change the database or the cache do so before the page opens, because the page reads them
 * while loading.
 */
#include <string>

#include "GameDataTestSupport.h"
#include "6_util/NSBundle+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "gamedata/browser/hero/OVGameHeroViewController.h"
#include "gamedata/browser/hero/OVHeroSearchFilterView.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "core/Value.h"
#include "network/Reachability.h"
#include "news/OVInfoAdsDetailViewController.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInfoConstant.h"
#include "news/OVInformationModel.h"
#include "uikit/CarouselView.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

using gamedatatest::GameDataTest;

namespace {

// Runs each test offline. Reachability is one shared object, so its state outlives a test unless
// it is put back.
class HeroListPageTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    }
    void TearDown() override {
        // Restored before the base fixture ends; later tests in the same process would otherwise
        // start offline.
        Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);
        GameDataTest::TearDown();
    }
    Ref<OVGameHeroViewController> openPage() {
        auto page = New<OVGameHeroViewController>();
        show(page);
        // Four sections mean that loading is complete: the strip and three attribute lists. A
        // timeout is recorded as a failure, yet the page is still returned.
        EXPECT_TRUE(waitFor([&] { return page->dataArray().size() == 4; }));
        window->layoutIfNeeded();
        return page;
    }
};


TEST_F(HeroListPageTest, ShowsTheStripAndThreeAttributeSections) {
    auto page = openPage();
    auto& grid = *page->collectionView();
    // Section 0 is the strip and holds a single item, so hero sections start at index 1; the other
    // tests rely on that offset.
    ASSERT_EQ(grid.numberOfSections(), 4);
    EXPECT_EQ(grid.numberOfItemsInSection(0), 1);
    EXPECT_EQ(static_cast<std::size_t>(grid.numberOfItemsInSection(1)), OVDBHeroService::getHerosOfStr().size());
    EXPECT_EQ(static_cast<std::size_t>(grid.numberOfItemsInSection(2)), OVDBHeroService::getHerosOfDex().size());
    EXPECT_EQ(static_cast<std::size_t>(grid.numberOfItemsInSection(3)), OVDBHeroService::getHerosOfInt().size());
    EXPECT_EQ(page->dataArray()[1].title, NSBundle_Orvyn::ovLocalizedString("Hero_typeStrenge"));
    EXPECT_FALSE(page->isSearchModel());
}

TEST_F(HeroListPageTest, TypingAndFilteringSwitchToOneResultSection) {
    auto page = openPage();
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(page->searchBar()));
    auto first = OVDBHeroService::getHerosOfStr().at(0);
    const std::string name = first->name.value_or("");
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(driver.typeText(name));
    window->layoutIfNeeded();
    EXPECT_TRUE(page->isSearchModel());
    auto& grid = *page->collectionView();
    EXPECT_EQ(grid.numberOfSections(), 1);
    ASSERT_GE(grid.numberOfItemsInSection(0), 1);
    EXPECT_TRUE(driver.findByText(NSBundle_Orvyn::ovLocalizedString("Hero_searchResult")));
    EXPECT_TRUE(driver.findByText(name));
    // Clearing the text returns to the sections; a filter alone searches too.
    page->searchBar()->setText("");
    // Setting the text from code is followed by an explicit reload, after which the grid must be
    // back to its sections.
    page->reloadSearchData();
    EXPECT_EQ(grid.numberOfSections(), 4);
    ASSERT_TRUE(driver.tap(page->searchFilterView()->buttonForBit(0)));
    EXPECT_TRUE(page->isSearchModel());
    EXPECT_EQ(grid.numberOfSections(), 1);
    // The second tap on the same button clears the bit, and with no text left the sections return.
    ASSERT_TRUE(driver.tap(page->searchFilterView()->buttonForBit(0)));
    EXPECT_EQ(grid.numberOfSections(), 4);
}

TEST_F(HeroListPageTest, ASearchAfterScrollingShowsItsResultsFromTheTop) {
    auto page = openPage();
    auto& grid = *page->collectionView();
    grid.setContentOffset(CGPoint{0, grid.contentSize().height - grid.bounds().height()});
    window->layoutIfNeeded();
    // Proves that the list really was scrolled, so the offset of 0 after the search is a change. A
    // kept offset could lie below a short result list and leave nothing visible.
    ASSERT_GT(grid.contentOffset().y, 200);
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(page->searchBar()));
    const std::string name = OVDBHeroService::getHerosOfStr().at(0)->name.value_or("");
    ASSERT_TRUE(driver.typeText(name));
    window->layoutIfNeeded();
    EXPECT_EQ(grid.contentOffset().y, 0);
    EXPECT_FALSE(grid.visibleCells().empty());
    EXPECT_TRUE(driver.findByText(name));
}

TEST_F(HeroListPageTest, TappingAHeroOpensItsDetailPage) {
    auto page = openPage();
    auto& grid = *page->collectionView();
    ASSERT_TRUE(grid.simulateTapItem(NSIndexPath::indexPathForItem(0, 1)));
    UITestDriver driver;
    // Leaves time for the push to finish before the top controller is read.
    driver.wait(0.5);
    auto detail = std::dynamic_pointer_cast<OVGameHeroDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->heroModel()->code, OVDBHeroService::getHerosOfStr().at(0)->code);
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed());
    // The strip item opens nothing.
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(grid.simulateTapItem(NSIndexPath::indexPathForItem(0, 0)));
    EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(HeroListPageTest, AStripAdvertisementOpensThePlainAdvertisementPage) {
    // The cache is filled before the page opens; with the network down it is the source of the one
    // advertisement expected below.
    Value ad{{"newsid", "139338-1"}, {"newstitle", "英雄周"}, {"newsurl", "http://127.0.0.1:9/ad"}};
    OVInfoCacheUtil::sharedInstance()->saveInfoData(Value{{"kdid", "139338"}, {"hits", "1"}, {"pn", 1},
                                                          {"indexdata", Value::array({ad})}},
                                                    OVInfoConstant::sharedInstance()->gameCode());
    auto page = openPage();
    ASSERT_EQ(page->adsArray().size(), 1u);
    // Calls the strip's delegate method directly with index 0 in place of a touch on the carousel.
    page->cycleScrollViewDidSelectItemAtIndex(*page->topAdsScrollView(), 0);
    auto opened = std::dynamic_pointer_cast<OVInfoAdsDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->informationModel()->newsid, "139338-1");
    EXPECT_TRUE(opened->hidesBottomBarWhenPushed());
}

TEST_F(HeroListPageTest, HeroTilesFitFiveInARow) {
    // Five tiles take 5 × 73 = 365 of 414 points and 5 × 66 = 330 of 375, leaving 49 and 45 for
    // gaps and margins. Both heights are the width plus 20.
    useDevice("iPhone8,2", 414);
    EXPECT_EQ(OVGameHeroViewController::heroItemSize(414).width, 73);
    EXPECT_EQ(OVGameHeroViewController::heroItemSize(414).height, 93);
    useDevice("iPhone8,1", 375);
    EXPECT_EQ(OVGameHeroViewController::heroItemSize(375).width, 66);
    EXPECT_EQ(OVGameHeroViewController::heroItemSize(375).height, 86);
}

TEST_F(HeroListPageTest, MarksFollowTheHeroFlags) {
    auto heroes = OVDBHeroService::getHerosOfStr();
    ASSERT_GE(heroes.size(), 2u);
    // Both rows are written explicitly, so the result does not depend on the flags the database
    // came with.
    execute("update hero set is_activity = 1, is_new = 1 where code = " + std::to_string(heroes[0]->code));
    execute("update hero set is_activity = 0, is_new = 0 where code = " + std::to_string(heroes[1]->code));
    auto page = openPage();
    auto& grid = *page->collectionView();
    // Looks the tile up by hero code, so the test does not depend on the order of the section. It
    // gives null for an unknown code or when the grid returns no such cell; the assertion below
    // catches both.
    const auto cellFor = [&](long long code) -> Ref<OVGameHeroCell> {
        const auto& section = page->dataArray()[1].heroes;
        for (std::size_t row = 0; row < section.size(); ++row) {
            if (section[row]->code == code) {
                return std::dynamic_pointer_cast<OVGameHeroCell>(
                    grid.cellForItemAtIndexPath(NSIndexPath::indexPathForItem(static_cast<NSInteger>(row), 1)));
            }
        }
        return nullptr;
    };
    auto marked = cellFor(heroes[0]->code);
    auto plain = cellFor(heroes[1]->code);
    ASSERT_TRUE(marked && plain);
    EXPECT_FALSE(marked->activityImageView()->isHidden());
    EXPECT_FALSE(marked->newImageView()->isHidden());
    EXPECT_TRUE(plain->activityImageView()->isHidden());
    EXPECT_TRUE(plain->newImageView()->isHidden());
}

TEST_F(HeroListPageTest, DetachingThePageDismissesTheKeyboard) {
    auto page = openPage();
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(page->searchBar()));
    // Without focus at this point the last check would hold without the page doing anything.
    ASSERT_TRUE(page->searchBar()->isFirstResponder());
    // These are the two calls, both with null, that a page receives around its removal from a
    // parent, so it sees a detach while staying in place.
    page->willMoveToParentViewController(nullptr);
    page->didMoveToParentViewController(nullptr);
    EXPECT_FALSE(page->searchBar()->isFirstResponder());
}

}  // namespace
