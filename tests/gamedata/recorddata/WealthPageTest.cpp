// The wealth page against the loopback record hosts: currencies from the
// opener's profile, owned heroes and skins matched with the shipped game
// database (hostile codes skipped), the refresh indicator, failures, the
// headers' taps, and the owned-skin strip.
#include <gtest/gtest.h>

#include <limits>

#include "8_db/hero/OVHeroModel.h"
#include "8_db/hero/OVSkinOfHeroModel.h"
#include "gamedata/OVGainsProfileModel.h"
#include "gamedata/OVProfileAndHistoryProfleModel.h"
#include "gamedata/browser/skins/OVHasHeroViewController.h"
#include "gamedata/record/wealth/OVPersonalHasSkinListVC.h"
#include "gamedata/record/wealth/OVPersonalHasSkinView.h"
#include "gamedata/record/wealth/OVPersonalWealthDetailSubView.h"
#include "gamedata/record/wealth/OVPersonalWealthDetailView.h"
#include "gamedata/record/wealth/OVPersonalWealthView.h"
#include "gamedata/record/wealth/OVPersonalWealthViewController.h"
#include "gamedata/record/wealth/OVVipHeroCell.h"
#include "gamedata/record/wealth/OVWealthCodeList.h"
#include "gamedata/browser/free/OVHeroGridView.h"
#include "container/OVScrollContainerView.h"
#include "gamedata/recordpages/RecordPagesTestSupport.h"
#include "network/settings/DeploymentSettings.h"
#include "support/ViewShots.h"
#include "support/fakes/FakeRecordServer.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"

namespace {

// The canned answers are stored under this role and area, and open() gives the page the same pair.
// If the two drifted apart, the page would ask for a record that was not set up.
constexpr std::int64_t kWealthRole = 42;
constexpr std::int64_t kWealthArea = 9;

// Runs a real page on a screen against a fake record server. A test stores its answers, opens the
// page and then waits with settle before it looks at anything, because showing the page is what
// sends the two queries.
class WealthPage : public ::testing::Test {
protected:
    // The settings object is shared by the whole process, so it is reloaded at both ends of a
    // test. Here the reload comes before the server is installed.
    void SetUp() override {
        DeploymentSettings::shared().reload();
        records.install();
    }
    void TearDown() override { DeploymentSettings::shared().reload(); }

    // Call this before open(), since the queries leave as soon as the page is shown. The arguments
    // are put in as they are, which lets a test send malformed lists.
    void answer(const Value& heroes, const Value& skins) {
        records.setRecord(kWealthArea, "queryHeroList", kWealthRole, Value{{"code", "0"}, {"heroList", heroes}});
        records.setRecord(kWealthArea, "queryHeroSkin", kWealthRole, Value{{"code", "0"}, {"skinList", skins}});
    }
    // Profile, role and server are set before the page is shown, because showing it starts the
    // queries with whatever role and server it has by then.
    Ref<OVPersonalWealthViewController> open(std::int64_t role = kWealthRole) {
        auto page = New<OVPersonalWealthViewController>();
        auto profile = New<OVProfileAndHistoryProfleModel>();
        // Three different amounts, so that two swapped columns would be noticed.
        profile->Money = 91470, profile->Rmb = 2480, profile->PVEMoney = 360;
        page->setBaseProfileModel(profile);
        page->setRoleUserId(role);
        page->setServerId(kWealthArea);
        screen.show(page);
        return page;
    }
    std::vector<std::int64_t> heroCodes(const OVPersonalWealthViewController& page) {
        std::vector<std::int64_t> codes;
        for (const auto& hero : page.hasHeroDbArray()) codes.push_back(hero->code);
        return codes;
    }

    // Members are destroyed in reverse order, so the screen and its pages go first while the
    // server they talk to still exists. Keep records above screen.
    testsupport::FakeRecordServer records;
    recordpagestest::RecordScreen screen;
};

TEST(WealthCodes, OnlyWholeNumbersOnceEach) {
    // Three entries add a code: 101, the text "102" and the text "-3". The repeats of 101 and -3
    // are dropped whether they come as text or number. Fractions, text with a leading space,
    // nested values and null are skipped, and so are the two numbers too large for a signed 64-bit
    // integer.
    const auto parsed = Value::parse(R"([101, "102", 101, "101", 1.5, "1.5", "1 OR 1=1", "'", "\"", "-3", -3,
        {"code":103}, [104], null, true, "", " 105", "99999999999999999999", 18446744073709551615])");
    std::vector<std::int64_t> codes;
    for (const auto& code : OVWealthCodeList::integerCodesOf(parsed)) {
        ASSERT_TRUE(code.is_number_integer());
        codes.push_back(code.get<std::int64_t>());
    }
    EXPECT_EQ(codes, (std::vector<std::int64_t>{101, 102, -3}));
    // A value that is not a list gives no codes, even when its text would pass as a single one.
    EXPECT_TRUE(OVWealthCodeList::integerCodesOf(Value("101")).empty());
}

TEST_F(WealthPage, CurrenciesAndOwnedThingsInTheDatabasesOrder) {
    // Of the seven entries three remain. The second 105, the text that is no number and 101.5 drop
    // out as codes, and 999999 matches no hero. The result follows the database, so 108, sent
    // first, comes last.
    answer(Value::array({"108", 105, 101, 105, "1 OR 1=1", 101.5, 999999}),
           Value::array({10303, "10101", "x'; DROP TABLE hero_skin; --", 99901}));
    auto page = open();
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(heroCodes(*page), (std::vector<std::int64_t>{101, 105, 108}));
    EXPECT_EQ(page->heroNums(), 3);
    ASSERT_EQ(page->hasSkinDbArray().size(), 2u);
    // 10303 was sent before "10101", yet 10101 comes first here as well. 99901 matches no skin,
    // which leaves two.
    EXPECT_EQ(page->hasSkinDbArray()[0]->code, 10101);
    EXPECT_EQ(page->skilNums(), 2);
    const auto& detail = page->wealthView()->wealthDetailView();
    EXPECT_EQ(detail->leftView()->label()->text(), "91470");
    EXPECT_EQ(detail->centerView()->label()->text(), "2480");
    EXPECT_EQ(detail->rightView()->label()->text(), "360");
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("(3)"));
    EXPECT_TRUE(driver.findByText("(2)"));
    EXPECT_TRUE(driver.findByText("不包含契约英雄"));
    EXPECT_FALSE(page->isRefreshing());
    EXPECT_FALSE(writeViewShot(screen.window, "wealth-page").empty());
    for (const auto& request : records.requests()) {
        // Searching backwards from position 0 can match just at the start, so this checks that the
        // path begins with the prefix. The role travels as text in the body, not as a number.
        EXPECT_EQ(request.request.path.rfind("/8002/query/", 0), 0u);
        EXPECT_EQ(request.request.body, R"({"userId":"42"})");
    }
}

TEST_F(WealthPage, TheIndicatorWaitsForBothQueries) {
    answer(Value::array({101}), Value::array({10101}));
    // The last argument holds this reply back until release() is called, so the hero query
    // finishes first and the skin query stays open.
    records.script(kWealthArea, "queryHeroSkin",
                   {200, "application/json", R"({"code":"0","skinList":[10101]})", true});
    auto page = open();
    // settle() returns even though one reply is held; the held count below confirms that the skin
    // query was sent and is waiting.
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(page->heroNums(), 1);
    EXPECT_EQ(records.heldCount(), 1u);
    EXPECT_TRUE(page->isRefreshing());  // the skins are still out
    records.release();
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(page->skilNums(), 1);
    EXPECT_FALSE(page->isRefreshing());
}

TEST_F(WealthPage, AFailureKeepsWhatWasShown) {
    answer(Value::array({101, 102}), Value::array({10101}));
    auto page = open();
    ASSERT_TRUE(testenv::settle());
    // This has to hold before going on, or the counts at the end would not show that earlier data
    // survived.
    ASSERT_EQ(page->heroNums(), 2);
    // The two queries fail in different ways: one with a server error, the other with status 200
    // and text where the list belongs. Both must leave the shown data alone.
    records.script(kWealthArea, "queryHeroList", {500, "application/json", "{}"});
    records.script(kWealthArea, "queryHeroSkin", {200, "application/json", R"({"code":"0","skinList":"bad"})"});
    page->beginingRefresh();
    ASSERT_TRUE(testenv::settle());
    EXPECT_EQ(page->heroNums(), 2);
    EXPECT_EQ(page->skilNums(), 1);
    EXPECT_EQ(page->hasSkinDbArray().size(), 1u);
    // Failed queries have to count as finished too, otherwise the indicator would keep turning.
    EXPECT_FALSE(page->isRefreshing());
}

TEST_F(WealthPage, WithoutARoleNothingIsSent) {
    // The largest 64-bit value stands for having no role. The page must recognise it before
    // sending, and must also end the refresh although no reply will ever come.
    auto page = open(std::numeric_limits<std::int64_t>::max());
    ASSERT_TRUE(testenv::settle());
    EXPECT_TRUE(records.requests().empty());
    EXPECT_EQ(page->heroNums(), 0);
    EXPECT_FALSE(page->isRefreshing());
    UITestDriver driver;
    // Two matches are expected, one for the heroes' header and one for the skins'.
    EXPECT_EQ(driver.findAllByText("(0)").size(), 2u);
    EXPECT_TRUE(driver.findByText(OVPersonalHasSkinView::kDefaultTipText));
}

TEST_F(WealthPage, HeadersOpenTheOwnedHeroesAndTheOwnedSkins) {
    answer(Value::array({101, 102}), Value::array({10101, 10202}));
    auto page = open();
    ASSERT_TRUE(testenv::settle());
    UITestDriver driver;
    driver.tapText("拥有的皮肤");
    ASSERT_TRUE(testenv::settle());
    // The cast gives null for any other page, so the assertion checks both that something was
    // pushed and that it is the right kind.
    auto grid = std::dynamic_pointer_cast<OVPersonalHasSkinListVC>(screen.nav->topViewController());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->hasSkins().size(), 2u);
    EXPECT_FALSE(writeViewShot(screen.window, "wealth-owned-skins").empty());
    // The page has to be back on top before the next tap, since its headers are covered by the
    // skin list. Without animation there is no transition to wait for.
    screen.nav->popViewControllerAnimated(false);
    ASSERT_TRUE(testenv::settle());
    driver.tapText("拥有的英雄");
    ASSERT_TRUE(testenv::settle());
    auto heroes = std::dynamic_pointer_cast<OVHasHeroViewController>(screen.nav->topViewController());
    ASSERT_TRUE(heroes);
    // The opened page receives the matched heroes themselves, so it shows the same two.
    EXPECT_EQ(heroes->hasHeroArrays().size(), 2u);
}

TEST_F(WealthPage, EmptyListsOpenNothing) {
    answer(Value::array(), Value::array());
    auto page = open();
    ASSERT_TRUE(testenv::settle());
    UITestDriver driver;
    driver.tapText("拥有的皮肤");
    driver.tapText("拥有的英雄");
    // This third header belongs to the currencies and opens no page; the two above it stay shut
    // because their lists are empty.
    driver.tapText("总资产");
    ASSERT_TRUE(testenv::settle());
    // Both sides must be the same pointer type to be compared, hence the cast to the base class.
    EXPECT_EQ(screen.nav->topViewController(), std::static_pointer_cast<UIViewController>(page));
}

TEST(WealthCurrencies, OnlyRecordProfilesFillAllThree) {
    recordpagestest::RecordScreen screen;
    auto row = New<OVPersonalWealthView>();
    screen.host(row, {0, 0, 375, 50});
    const auto& detail = row->wealthDetailView();
    // A null profile is accepted and leaves the amounts blank, not zero.
    row->setProfileData(nullptr);
    EXPECT_EQ(detail->leftView()->label()->text(), "");
    // This other kind of profile fills the left column. The centre stays an empty text, so a
    // missing amount is not shown as 0.
    auto stats = New<OVGainsProfileModel>();
    stats->money = 7;
    row->setProfileData(stats);
    EXPECT_EQ(detail->leftView()->label()->text(), "7");
    EXPECT_EQ(detail->centerView()->label()->text(), "");
    EXPECT_EQ(recordpagestest::imageName(detail->rightView()->imgView()), "personal_stone_icon");
    // The amounts go in from left to right, so the third one lands in the right column.
    detail->setGold(1, 2, 3);
    EXPECT_EQ(detail->rightView()->label()->text(), "3");
}

TEST(OwnedSkinStrip, TipShowsOnlyWhenEmpty) {
    recordpagestest::RecordScreen screen;
    auto strip = New<OVPersonalHasSkinView>();
    screen.host(strip, {0, 0, 375, 195});
    // The strip is given an empty list explicitly, and the tip's visibility is read after the
    // layout pass.
    strip->setHasSkins({});
    screen.window->layoutIfNeeded();
    EXPECT_FALSE(strip->tipLabel()->isHidden());
    strip->setTipText("空空如也");
    EXPECT_EQ(strip->tipLabel()->text(), "空空如也");
    auto skin = New<OVSkinOfHeroModel>();
    skin->code = 10101;
    skin->name = "岚蔓猎手·流光";
    strip->setHasSkins({OVHasSkinItem(skin)});
    screen.window->layoutIfNeeded();
    EXPECT_TRUE(strip->tipLabel()->isHidden());
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("岚蔓猎手·流光"));
    // The tap goes through without a delegate set, so the strip has to check for one before
    // reporting it.
    driver.tapText("岚蔓猎手·流光");  // no delegate: nothing happens
    // isAnimal follows the indicator: true from showHud until hideHud.
    strip->showHud();
    EXPECT_TRUE(strip->isAnimal());
    strip->hideHud();
    EXPECT_FALSE(strip->isAnimal());
}

TEST(VipHeroTabs, NewDataReplacesTheTilesAndAFifthGoesBeyondTheEdge) {
    recordpagestest::RecordScreen screen;
    auto cell = New<OVVipHeroCell>(UITableViewCellStyle::Default, "vip");
    screen.host(cell, {0, 0, 375, OVVipHeroCell::getHeight()});
    EXPECT_EQ(cell->arrayViews().size(), 4u);
    std::vector<OVVipHeroTile> five;
    for (int i = 0; i < 5; ++i) five.push_back({"personal_gold_icon", "英雄" + std::to_string(i)});
    // The first data is there to be replaced. If old tiles were kept, the first tab would end up
    // with six subviews and not five.
    cell->setData({{{"personal_gold_icon", "旧"}}, {}});
    cell->setData({five, {}, {{"personal_stone_icon", "三"}}});
    screen.window->layoutIfNeeded();
    // The tile lists follow the data, three here, while the cell keeps its four tab views from the
    // start. An index valid for arrayViews may therefore be out of range for arraySubViews.
    ASSERT_EQ(cell->arraySubViews().size(), 3u);
    EXPECT_EQ(cell->arraySubViews()[0].size(), 5u);
    EXPECT_TRUE(cell->arraySubViews()[1].empty());
    EXPECT_EQ(cell->arrayViews()[0]->subviews().size(), 5u);  // the old tile is gone
    // At this width (375 - 75) / 4 makes a tile 75 wide and, with the 22 added below, 97 high.
    // Four tiles and their spacing use up the row, so the fifth starts at 375 or later.
    const CGFloat side = (375.0 - 75) / 4;
    EXPECT_DOUBLE_EQ(cell->arraySubViews()[0][0]->frame().width(), side);
    EXPECT_DOUBLE_EQ(cell->arraySubViews()[0][0]->frame().height(), side + 22);
    EXPECT_GE(cell->arraySubViews()[0][4]->frame().origin.x, 375);  // starts at the right edge or beyond
    OVScrollContainerView& tabs = *cell->scrollContainerView();
    EXPECT_EQ(cell->numberOfTab(tabs), 4);
    EXPECT_EQ(cell->contentViewTitleOfIndex(tabs, 3), "VIP7");
    // Valid tabs are 0 to 3. The index one past the end gives no title, so a caller has to handle
    // the empty optional.
    EXPECT_EQ(cell->contentViewTitleOfIndex(tabs, 4), std::nullopt);
}

}  // namespace
