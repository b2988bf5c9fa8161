/*
 * Checks the module that holds the game-data pages under one menu, and the table its menu is built
 * from. The module tests show it in a window, with the network marked unreachable, and look at
 * which page is attached after it opens and after menu taps. The table test needs no screen.
 */
#include <string>

#include "GameDataTestSupport.h"
#include "gamedata/browser/hero/OVGameHeroViewController.h"
#include "gamedata/browser/module/OVGameModuleVC.h"
#include "core/ClassRegistry.h"
#include "network/Reachability.h"
#include "news/OVInfoConstant.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVScrollMenuView.h"

using gamedatatest::GameDataTest;

namespace {

class GameModuleTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    }
    void TearDown() override {
        // Put back because the shared status outlives the test.
        Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);
        GameDataTest::TearDown();
    }
};


TEST_F(GameModuleTest, TheNewsTabCreatesTheModuleByNameWithItsFourPages) {
    // Created from its class name in text, so this also fails if the class is not registered under
    // that name.
    auto module = ClassRegistry::createAs<OVGameModuleVC>("OVGameModuleVC");
    ASSERT_TRUE(module);
    EXPECT_TRUE(module->showMenuView());
    show(module);
    // Stops the test on a wrong count, before the pages are indexed.
    ASSERT_EQ(module->vcs().size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<OVGameHeroViewController>(module->vcs()[0]));
    EXPECT_EQ(module->currentIndex(), 0);
    EXPECT_EQ(module->vcs()[0]->parentViewController(), module);
    EXPECT_EQ(module->menuView()->itemTitleArray(), OVInfoConstant::sharedInstance()->gameTitles());
}

TEST_F(GameModuleTest, MenuTapsAttachOnePageAndDetachTheOthers) {
    auto module = New<OVGameModuleVC>();
    show(module);
    UITestDriver driver;
    const auto titles = OVInfoConstant::sharedInstance()->gameTitles();
    ASSERT_TRUE(driver.tapText(titles[2]));
    driver.wait(0.5);
    EXPECT_EQ(module->currentIndex(), 2);
    // A page counts as shown only if it has both the module as parent and a view in the hierarchy;
    // the other three must have neither.
    for (std::size_t k = 0; k < 4; ++k) {
        const bool shown = k == 2;
        EXPECT_EQ(module->vcs()[k]->parentViewController() == module, shown) << k;
        EXPECT_EQ(module->vcs()[k]->view()->superview() != nullptr, shown) << k;
    }
    // All four items fit in the menu: the menu stays at offset 0.
    EXPECT_EQ(module->menuView()->scrollView()->contentOffset().x, 0);
    // A tap on the shown page's title changes nothing.
    auto shownView = module->vcs()[2]->view();
    ASSERT_TRUE(driver.tapText(titles[2]));
    EXPECT_EQ(module->currentIndex(), 2);
    // The same view object shows that the page was not built anew.
    EXPECT_EQ(module->vcs()[2]->view(), shownView);
    EXPECT_TRUE(shownView->superview());
}

// The lists run in parallel, so one index gives code, class and title: "002" is at index 2 and has
// the third title. An unknown code gives an empty title.
TEST(GameMenuTableTest, CodesClassesAndTitlesInMenuOrder) {
    auto constants = OVInfoConstant::sharedInstance();
    EXPECT_EQ(constants->gameCodes(), (std::vector<std::string>{"001", "007", "002", "003"}));
    EXPECT_EQ(constants->gameCodesClassNames(),
              (std::vector<std::string>{"OVGameHeroViewController", "OVFreeHeroViewController",
                                        "OVGameMajorGoodsViewController", "OVGameRPGViewController"}));
    EXPECT_EQ(constants->gameTitleWithCode("002"), constants->gameTitles()[2]);
    EXPECT_TRUE(constants->gameTitleWithCode("123").empty());
}

}  // namespace
