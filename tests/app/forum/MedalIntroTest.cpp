// The medal introduction page: chosen ids in order (unknown ids skipped), the
// whole catalogue, rows that grow with long names, and the description page.
#include <gtest/gtest.h>

#include "community/model/OVUserMedalModel.h"
#include "core/Value.h"
#include "forum/OVPostCardIntroCell.h"
#include "forum/OVPostCardIntroVC.h"
#include "medal/OVUserMedalCache.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "web/OVHostHtmlVC.h"

namespace {

Ref<OVUserMedalModel> medal(std::int64_t id, const std::string& name) {
    auto m = New<OVUserMedalModel>();
    m->medalId = id;
    m->name = name;
    // The url is built from the id, so medal 3 gets the address ending in /3 that the last test
    // expects on the description page.
    m->url = "http://example.test/medal/" + std::to_string(id);
    return m;
}

class MedalIntroTest : public ::testing::Test {
protected:
    Ref<UIWindow> window;
    Ref<UINavigationController> nav;
    // The medal cache is a shared instance, so each test starts with a new one.
    void SetUp() override { OVUserMedalCache::resetSharedInstanceForTesting(); }
    void catalogue(const OVUserMedalCache::MedalList& medals) {
        OVUserMedalCache::instance()->saveCacheUserMedals(medals);
        // Saving finishes later, so the wait has to come before the reset. Dropping the instance
        // afterwards makes the page read the medals from what was saved and not from memory.
        OVUserMedalCache::instance()->waitForPendingWrites();
        OVUserMedalCache::resetSharedInstanceForTesting();
    }
    Ref<OVPostCardIntroVC> open(const Value& ids) {
        auto page = New<OVPostCardIntroVC>();
        // The ids are set before the window loads and lays out the page, so the first load already
        // sees them.
        page->setCardInfos(ids);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        nav = New<UINavigationController>(page);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return page;
    }
    static std::vector<std::int64_t> ids(const Ref<OVPostCardIntroVC>& page) {
        std::vector<std::int64_t> out;
        for (const auto& m : page->medals()) out.push_back(m->medalId);
        return out;
    }
};

TEST_F(MedalIntroTest, ChosenIdsInOrderAndUnknownOnesSkipped) {
    catalogue({medal(1, "认证玩家"), medal(3, "版主")});
    // The ids arrive as numbers or as strings; "1" must find medal 1. Id 42 isn't in the catalogue
    // and leaves no gap, and the result keeps the order 3, 1 and not the catalogue's.
    auto page = open(Value::array({3, "1", 42}));
    EXPECT_EQ(page->title(), "身份标识介绍");
    EXPECT_EQ(ids(page), (std::vector<std::int64_t>{3, 1}));
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 2);
}

TEST_F(MedalIntroTest, WholeCatalogueOrNothing) {
    // A null value asks for the whole catalogue, which is still empty at this point. An empty
    // array, as in the last check, chooses nothing even when medals exist.
    EXPECT_TRUE(ids(open(Value())).empty());
    catalogue({medal(1, "认证玩家"), medal(3, "版主")});
    EXPECT_EQ(ids(open(Value())).size(), 2u);
    EXPECT_TRUE(ids(open(Value::array())).empty());
}

TEST_F(MedalIntroTest, LongNamesGrowTheRowAndATapOpensTheDescription) {
    const std::string longName(200, 'W');
    // Both names are measured at the same width of 375, so the difference comes from wrapping 200
    // wide letters.
    EXPECT_GT(OVPostCardIntroCell::heightForName(longName, 375), OVPostCardIntroCell::heightForName("版主", 375));
    catalogue({medal(3, "版主")});
    auto page = open(Value::array({3}));
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(0, 0));
    // The cast gives null when the tap pushed nothing or another kind of page, and the ASSERT
    // stops before it is used.
    auto web = std::dynamic_pointer_cast<OVHostHtmlVC>(nav->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->title(), "版主");
    EXPECT_EQ(web->urlStr(), "http://example.test/medal/3");
}

}  // namespace
