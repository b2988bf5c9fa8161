// The level description page: the level block (icon by level, experience
// text and bar limited to 0..1, a zero next-level value), the V badge walk,
// the bar's longest length by device class, and the rules page that makes
// header and page scroll together once loaded; opened from a home page.
#include "CommunityTestSupport.h"

#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVPostExpBaseModel.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "community/model/OVUserMedalModel.h"
#include "medal/OVUserMedalCache.h"
#include "uikit/UIColor.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"
#include "userhome/home/OVTweetHomeBaseProfileView.h"
#include "userhome/home/OVTweetHomeVC.h"
#include "userhome/level/LevelDescHeaderView.h"
#include "userhome/level/OVLevelDescViewController.h"

namespace {

// Checks the level header first on its own, then inside the page pushed from a home screen.
// levelRecord builds the records the header tests hand to setBaseExp, and the tests then read
// labels, icon, progress and the width of the fill. The device test changes the shared device
// model and the badge test refills the shared medal cache, so each resets held state around its
// changes. The last test goes the whole way: sign-in, a prepared home answer, a window, a tap on
// the level, and a wait for the rules page to load.
Ref<OVPostExpBaseModel> levelRecord(std::int64_t rank, std::int64_t exp, std::int64_t next) {
    auto record = New<OVPostExpBaseModel>();
    record->rank = rank;
    record->currentExperience = exp;
    record->nextExp = next;
    record->rankName = "统领";
    return record;
}

class LevelDescPageTest : public communitytest::CommunityTest {
protected:
    Ref<LevelDescHeaderView> header = New<LevelDescHeaderView>(CGRect{0, 0, 375, 100});
    Ref<UIWindow> window;

    // Runs after every test, so a device class worked out for one model identifier does not reach
    // the next test.
    void TearDown() override { UIDevice_Category::resetForTesting(); }
    // Lays the header out before reading the fill's frame; without that the width could still
    // belong to the record set before.
    double fillWidth() {
        header->layoutIfNeeded();
        return header->honorProgressFreImgView()->frame().width();
    }
};

TEST_F(LevelDescPageTest, LevelBlockShowsExperienceBelowTheTopLevel) {
    header->setBaseExp(levelRecord(17, 300, 500));
    EXPECT_EQ(header->currentExpLabel()->text(), "300/500");
    EXPECT_FALSE(header->currentExpLabel()->isHidden());
    EXPECT_EQ(header->honorLevLabel()->text(), "17");
    EXPECT_EQ(header->honorNameLabel()->text(), "统领");
    // 300 / 500 = 0.6, and the fill takes the same share of the longest length: with a longest
    // length of 158 that is 94.8.
    EXPECT_DOUBLE_EQ(header->progress(), 0.6);
    EXPECT_NEAR(fillWidth(), 0.6 * LevelDescHeaderView::maxProgressWidth(), 0.01);
    // The two images are compared as references, so this holds only while the same name gives back
    // the same image object.
    EXPECT_EQ(header->honorImgView()->image(), UIImage_Orvyn::ovImageNamed("personal_honor_level_17"));

    // Same header and same numbers, only the rank moves from 17 to 18: the emptied and hidden text
    // can therefore come from nothing but the top level.
    header->setBaseExp(levelRecord(18, 300, 500));
    EXPECT_EQ(header->currentExpLabel()->text(), "");
    EXPECT_TRUE(header->currentExpLabel()->isHidden());
}

TEST_F(LevelDescPageTest, ProgressIsLimitedAndAZeroNextLevelCountsAsOne) {
    struct Case {
        std::int64_t exp, next;
        double progress;
    };
    // 900/500 is 1.8 and is cut to 1; -20/500 is -0.04 and is raised to 0. With a next value of 0
    // the divisor becomes 1, so 0/1 gives 0 and 3/1 gives 3, cut to 1.
    for (const Case& c : {Case{900, 500, 1.0}, Case{-20, 500, 0.0}, Case{0, 0, 0.0}, Case{3, 0, 1.0}}) {
        auto record = levelRecord(5, c.exp, c.next);
        header->setBaseExp(record);
        EXPECT_DOUBLE_EQ(header->progress(), c.progress) << c.exp << "/" << c.next;
        EXPECT_NEAR(fillWidth(), c.progress * LevelDescHeaderView::maxProgressWidth(), 0.01);
        // The 1 is written into the caller's own record, so whoever shares that record also reads
        // nextExp as 1 afterwards.
        if (c.next == 0) { EXPECT_EQ(record->nextExp, 1); }
    }
}

TEST_F(LevelDescPageTest, LevelsOutsideTheTableKeepTheDefaultIcon) {
    const auto plain = UIImage_Orvyn::ovImageNamed("personal_honor_level_icon");
    for (std::int64_t rank : {0, 19}) {
        // A new header for each rank, so an icon left by an earlier record cannot be mistaken for
        // the default one.
        auto fresh = New<LevelDescHeaderView>();
        fresh->setBaseExp(levelRecord(rank, 1, 2));
        EXPECT_EQ(fresh->honorImgView()->image(), plain) << rank;
    }
}

TEST_F(LevelDescPageTest, BarLengthFollowsTheDeviceClass) {
    struct Case {
        const char* model;
        double width;
    };
    const std::string kept = UIDevice::currentDevice()->modelIdentifier();
    for (const Case& c : {Case{"iPhone7,2", 158}, Case{"iPhone7,1", 174}, Case{"iPhone5,2", 135}}) {
        UIDevice::currentDevice()->setModelIdentifier(c.model);
        // The reset has to follow the model change, or maxProgressWidth() could still answer for
        // the model of the round before.
        UIDevice_Category::resetForTesting();
        EXPECT_EQ(LevelDescHeaderView::maxProgressWidth(), c.width) << c.model;
        auto fresh = New<LevelDescHeaderView>(CGRect{0, 0, 375, 100});
        // 1000/10 is 100, cut to 1, so the fill covers the whole bar and its width equals the
        // longest length for this device.
        fresh->setBaseExp(levelRecord(5, 1000, 10));
        fresh->layoutIfNeeded();
        EXPECT_NEAR(fresh->honorProgressFreImgView()->frame().width(), c.width, 0.01) << c.model;
    }
    // Only the identifier is put back here; the device class held for the last model is dropped by
    // TearDown.
    UIDevice::currentDevice()->setModelIdentifier(kept);
}

TEST_F(LevelDescPageTest, VBadgeWalkStopsOnceBadgeAndColourAreSettled) {
    auto yellowWithColour = New<OVUserMedalModel>();
    yellowWithColour->medalId = 16;
    yellowWithColour->vUrl = "http://example.test/v16";
    auto yellowOnly = New<OVUserMedalModel>();
    yellowOnly->medalId = 5;
    yellowOnly->vUrl = "http://example.test/v5";
    // Saving, waiting and resetting again makes the badge walk work from stored medals rather than
    // from the instance that saved them. The wait must come before the second reset, since the
    // write may still be pending until then.
    OVUserMedalCache::resetSharedInstanceForTesting();
    OVUserMedalCache::instance()->saveCacheUserMedals({yellowWithColour, yellowOnly});
    OVUserMedalCache::instance()->waitForPendingWrites();
    OVUserMedalCache::resetSharedInstanceForTesting();

    // Medal 16 gives the yellow badge and a colour: id 1 is never looked at.
    header->showVWithMedals({16, 1});
    EXPECT_EQ(header->vImageView()->image(), UIImage_Orvyn::ovImageNamed("user_medal_vy.png"));
    EXPECT_EQ(*header->titleLabel()->textColor(), *OVUserMedalCache::getMedalNameColor(16));
    // Medal 5 has no colour, so the walk goes on and id 1's blue badge wins.
    header->showVWithMedals({5, 1});
    EXPECT_FALSE(header->vImageView()->isHidden());
    EXPECT_EQ(header->vImageView()->image(), UIImage_Orvyn::ovImageNamed("user_medal_vb.png"));
    // The previous call had coloured the title for medal 16, so white here also shows that each
    // call settles the colour anew.
    EXPECT_EQ(*header->titleLabel()->textColor(), *UIColor::whiteColor());
    header->showVWithMedals({});
    EXPECT_TRUE(header->vImageView()->isHidden());
}

TEST_F(LevelDescPageTest, UserBlockShowsNameAndPlaceholderAvatar) {
    auto home = New<OVTweetUserHomeModel>();
    home->nickname = "夜航者";
    header->setUserData(home);
    EXPECT_EQ(header->titleLabel()->text(), "夜航者");
    EXPECT_EQ(header->profileImageView()->image(), UIImage_Orvyn::ovImageNamed("personal_default_profile"));
}

TEST_F(LevelDescPageTest, OpensFromTheHomeLevelAndFitsTheRulesPage) {
    signInCommunity(42);
    // The experience (120) stands beside lvinfo while rank and nextExp stand inside it; the page's
    // expModel must bring both together to show 120/200.
    server.on("V2", "0-3",
              Value{{"code", 0},
                    {"msg", ""},
                    {"data",
                     {{"nickname", "夜航者"}, {"type", 0}, {"exp", 120},
                      {"lvinfo", {{"rank", 3}, {"rankName", "新兵"}, {"nextExp", 200}}}}}});
    auto home = std::dynamic_pointer_cast<OVTweetHomeVC>(OVTweetHomeVC::getUserOrClanHomeVCWithUid(77));
    window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    auto nav = New<UINavigationController>(home);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    // The level tap needs the loaded home model, which arrives only after the window has shown the
    // controller and the server has answered.
    testenv::waitFor([&] { return home->userHomeModel() != nullptr; });

    home->tapLevelAtProfileView(*home->profileView());
    auto page = std::dynamic_pointer_cast<OVLevelDescViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    EXPECT_EQ(page->title(), "等级头衔说明");
    ASSERT_TRUE(page->expModel());
    EXPECT_EQ(page->expModel()->rank, 3);
    EXPECT_EQ(page->expModel()->currentExperience, 120);
    EXPECT_EQ(page->headerView()->titleLabel()->text(), "夜航者");
    EXPECT_EQ(page->headerView()->currentExpLabel()->text(), "120/200");

    // The rules page loads on its own time, so the test polls, laying out on each try. Inner
    // scrolling going off is the sign that the page has been measured and now moves with the
    // header.
    ASSERT_TRUE(testenv::waitFor([&] {
        window->layoutIfNeeded();
        return !page->webView()->scrollView()->isScrollEnabled();
    }));
    window->layoutIfNeeded();
    const double pageHeight = page->webView()->frame().height();
    // The web view is one point taller than its content: content of 900 would give a frame of 901,
    // and the outer scroll view would then be the header height plus 901.
    EXPECT_DOUBLE_EQ(pageHeight, page->webView()->scrollView()->contentSize().height + 1);
    EXPECT_GT(pageHeight, OVLevelDescViewController::kHeaderHeight);
    EXPECT_DOUBLE_EQ(page->scrollView()->contentSize().height, OVLevelDescViewController::kHeaderHeight + pageHeight);
    EXPECT_TRUE(page->scrollView()->alwaysBounceVertical());
}

}  // namespace
