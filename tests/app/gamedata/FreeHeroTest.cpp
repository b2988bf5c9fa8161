/*
 * Checks the free-hero feature from its parts up to the screen: the day on which the new lists
 * take over, how lists are read out of a script, which reply addresses count, and then the page
 * itself. The plain tests call static functions with fixed input. The page tests share a fixture
 * that takes short names from the game database, so expected heroes follow the data instead of
 * being written here. Lists reach the page through the cache or, in the last fixture, through a
 * script served on loopback, and the tests wait on the main run loop until the page has taken them
 * in.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameDataTestSupport.h"
#include "6_util/NSBundle+Orvyn.h"
#include "8_db/hero/OVDBHeroService.h"
#include "8_db/hero/OVHeroModel.h"
#include "core/BuildPaths.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/NSTimeZone.h"
#include "gamedata/browser/detail/OVGameHeroDetailViewController.h"
#include "gamedata/browser/free/OVFreeHeroCell.h"
#include "gamedata/browser/free/OVFreeHeroLists.h"
#include "gamedata/browser/free/OVFreeHeroScriptClient.h"
#include "gamedata/browser/free/OVFreeHeroViewController.h"
#include "gamedata/browser/free/OVFreeHeroWeek.h"
#include "gamedata/browser/free/OVHeroGridView.h"
#include "network/Reachability.h"
#include "network/settings/DeploymentSettings.h"
#include "support/servers/HttpTestServer.h"
#include "news/OVInfoCacheUtil.h"
#include "news/OVInformationModel.h"
#include "list/OVMoreFooter.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "support/TestEnvironment.h"

using gamedatatest::GameDataTest;

// The update text carries no year, so each row fixes which year is meant. "0102" seen on 30
// December 2026 would be 362 days back if taken as this year's, and must count as three days ahead
// instead. "0115" on 1 December is 320 days back, with its next return 45 days ahead, and still
// counts as past.
TEST(FreeHeroWeekTest, TheUpdateDayIsThisYearsExceptNearTheYearEnd) {
    struct Case {
        const char* update;
        int year, month, day;
        // True from the update day itself onwards, false up to the day before.
        bool usesNew;
    };
    // Rows come in pairs around a boundary where possible, such as 11 and 12 June for "0612".
    // "1332" names no real day but is still a number: it is larger than 601 for 1 June, so the old
    // lists stay. Text that is no number counts as 0, which every date has passed.
    const Case cases[] = {
        {"0612", 2026, 6, 11, false},
        {"0612", 2026, 6, 12, true},
        {"0612", 2026, 7, 1, true},
        // Across the year end the lists change in the right year.
        {"0102", 2026, 12, 30, false},  // the update is three days ahead
        {"0102", 2027, 1, 2, true},
        {"1229", 2027, 1, 2, true},     // the update was four days ago
        {"1229", 2026, 12, 28, false},
        {"0229", 2028, 2, 29, true},    // a leap day in a leap year
        {"0229", 2028, 2, 28, false},
        {"0229", 2027, 3, 1, true},
        // More than half a year back is past, not next year's.
        {"0612", 2026, 12, 31, true},
        {"0101", 2026, 7, 5, true},
        {"1231", 2026, 6, 29, false},
        {"0115", 2026, 12, 1, true},
        // A number is compared as a number.
        {"612", 2026, 6, 1, false},
        {"612", 2026, 6, 12, true},
        {"1332", 2026, 6, 1, false},
        // Not a number: 0, the new lists.
        {"", 2026, 6, 1, true},
        {"undefined", 2026, 6, 1, true},
        // Only the whole text is a day: no 6/12 hidden in "0612abc".
        {"0612abc", 2026, 6, 1, true},
        {" 612", 2026, 6, 1, true},
        {"99999999999999999999", 2026, 6, 1, true},
        {"-99999999999999999999", 2026, 6, 1, true},
    };
    // Expectations that do not stop the test let every row run, and the message names the row that
    // failed.
    for (const auto& c : cases) {
        EXPECT_EQ(OVFreeHeroWeek::usesNewLists(c.update, c.year, c.month, c.day), c.usesNew)
            << c.update << " on " << c.year << "-" << c.month << "-" << c.day;
    }
}

// Covers the path that takes today from the clock, where the table above passes the date in. The
// steps add up to 2 January: noon on 31 December plus 86400 seconds is noon on 1 January, 43199
// more is 23:59:59, and one more is midnight.
TEST(FreeHeroWeekTest, OnTheVirtualClockTheListsChangeAtMidnightAcrossTheYearEnd) {
    // The default zone is shared by the whole process, so it is kept here and put back at the end.
    // GMT makes local midnight fall where the UTC arithmetic below expects it.
    const auto zone = NSTimeZone::defaultTimeZone();
    NSTimeZone::setDefaultTimeZone(NSTimeZone::timeZoneForSecondsFromGMT(0));
    // 2026-12-31 12:00 UTC; the lists change on 2 January.
    RunLoop::main().resetForTesting(1798718400);
    EXPECT_FALSE(OVFreeHeroWeek::usesNewListsToday("0102"));
    RunLoop::main().advance(86400);  // 1 January
    EXPECT_FALSE(OVFreeHeroWeek::usesNewListsToday("0102"));
    RunLoop::main().advance(12 * 3600 - 1);  // 23:59:59 on 1 January
    EXPECT_FALSE(OVFreeHeroWeek::usesNewListsToday("0102"));
    RunLoop::main().advance(1);  // midnight
    EXPECT_TRUE(OVFreeHeroWeek::usesNewListsToday("0102"));
    NSTimeZone::setDefaultTimeZone(zone);
}

// Reading is lenient inside a script that runs: entries that are not strings are dropped, a
// variable that is no array or is missing gives an empty list, and a numeric update becomes text.
// A script that cannot be run to its end gives no lists at all, which callers can tell apart from
// empty ones.
TEST(FreeHeroScriptTest, OnlyTheFourListsAndTheUpdateDayAreRead) {
    // heroZmOld mixes in a number and an object, heroZmNew has the wrong type and heroZmVipNew is
    // left out, so one script covers the three lenient cases.
    auto lists = OVFreeHeroLists::fromScript(
        "var heroZmOld = ['a', 'b', 3, {x: 1}, 'c'];\n"
        "var heroZmNew = 'not a list';\n"
        "var heroZmVipOld = ['v1', 'v2'];\n"
        "var update = 612; var other = 'ignored';");
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->heroZmOld, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(lists->heroZmNew.empty());
    EXPECT_EQ(lists->heroZmVipOld, (std::vector<std::string>{"v1", "v2"}));
    EXPECT_TRUE(lists->heroZmVipNew.empty());
    EXPECT_EQ(lists->update, "612");
    // A script that fails, runs forever, or reaches for native objects gives
    // nothing or empty lists, never a crash.
    EXPECT_FALSE(OVFreeHeroLists::fromScript("var heroZmOld = [;"));
    // This returns only because the reader puts a limit on the run; without one the test would
    // hang here.
    EXPECT_FALSE(OVFreeHeroLists::fromScript("while (true) {}"));
    auto sandboxed = OVFreeHeroLists::fromScript(
        "var heroZmOld = [typeof Orvyn, typeof require, typeof XMLHttpRequest]; var update = '0612';");
    ASSERT_TRUE(sandboxed);
    // In JavaScript typeof on an undeclared name gives the text "undefined" instead of throwing,
    // so the three strings show that none of these names exists for the script.
    EXPECT_EQ(sandboxed->heroZmOld, (std::vector<std::string>{"undefined", "undefined", "undefined"}));
    // 300 * 1024 is 307200 blanks, an input that gives no lists although it holds no syntax error.
    EXPECT_FALSE(OVFreeHeroLists::fromScript(std::string(300 * 1024, ' ')));
    // Cached data goes through its own reader, and a value that is no dictionary gives nothing
    // there too.
    EXPECT_FALSE(OVFreeHeroLists::fromDictionary(Value("text")));
}

TEST(FreeHeroScriptTest, OnlyRepliesFromTheNewsHostCount) {
    EXPECT_TRUE(OVFreeHeroScriptClient::isFromNewsHost("http://127.0.0.1:18086/act/hero/script/freehero.js",
                                                       "127.0.0.1:18086"));
    EXPECT_FALSE(OVFreeHeroScriptClient::isFromNewsHost("http://127.0.0.1:9999/freehero.js", "127.0.0.1:18086"));
    EXPECT_FALSE(OVFreeHeroScriptClient::isFromNewsHost("http://evil.example/freehero.js", "127.0.0.1:18086"));
    EXPECT_FALSE(OVFreeHeroScriptClient::isFromNewsHost("not a url", "127.0.0.1:18086"));
    EXPECT_FALSE(OVFreeHeroScriptClient::isFromNewsHost("http://127.0.0.1:18086/x", ""));
}

namespace {

// Marks the network as unreachable and collects short names to build lists from. The tests refer
// to heroes by their position in shortNames, so list contents and expected tiles come from the
// same source.
class FreeHeroPageTest : public GameDataTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the query below needs the main bundle and settings
        // it puts in place.
        GameDataTest::SetUp();
        Reachability::shared()->setStatus(NetworkStatus::NotReachable);
        // Ordering by code keeps the positions the same from run to run. The tests use positions
        // up to 10, so the twelve rows asked for are enough.
        const auto codes = integers("select code from hero order by code limit 12");
        for (long long code : codes) {
            shortNames.push_back(OVDBHeroService::getByCode(code)->short_name.value_or(""));
        }
    }
    void TearDown() override {
        // The status belongs to a shared object that outlives the test, so it is put back for the
        // tests that follow.
        Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);
        GameDataTest::TearDown();
    }
    // Builds a list of count names starting at position from; names(6, 4) holds positions 6 to 9.
    // Reading through at() makes a range past the end throw instead of reading stray memory.
    Value names(std::size_t from, std::size_t count) const {
        Value array = Value::array();
        for (std::size_t i = from; i < from + count; ++i) array.push_back(shortNames.at(i));
        return array;
    }
    // Short names in code order, with an empty string for a hero that has none.
    std::vector<std::string> shortNames;
};


// A VIP band follows the position of the name in its list, not the position of the tile. The old
// VIP list has an unknown name in the middle: it gets no tile but still uses up position 1, so the
// next hero is tile 7 with band 2 and reads "VP5-VP6". In the new list nothing is missing, and
// tile 7 has band 1, "VP3-VP4".
TEST_F(FreeHeroPageTest, CachedListsShowWithVipBandsByNamePosition) {
    Value vip = names(6, 4);
    vip.push_back(shortNames[10]);  // a fifth VIP name: VP7 too
    Value withMissing = Value::array();
    withMissing.push_back(shortNames[6]);
    withMissing.push_back("no-such-hero");
    withMissing.push_back(shortNames[7]);
    // Both free lists are the same six heroes, so tiles 0 to 5 are alike whichever lists are in
    // use; only the VIP part differs.
    OVInfoCacheUtil::sharedInstance()->saveFreeHeroData(OVInfoCacheUtil::genFreeHeroDataWithZmOld(
        names(0, 6), names(0, 6), withMissing, vip, Value("0101")));
    auto page = New<OVFreeHeroViewController>();
    show(page);
    // The cached lists arrive after the page is shown, so the grid is read only once the heroes
    // have been looked up.
    ASSERT_TRUE(waitFor([&] { return !page->week().dbheroZmNew.empty(); }));
    // 1 January lies behind today on the virtual clock's date or is today:
    // compare with the week logic itself for the old or new lists.
    const bool usesNew = OVFreeHeroWeek::usesNewListsToday("0101");
    const auto grid = page->gridForToday();
    if (usesNew) {
        // Six free heroes and five VIP names make 11 tiles. Each pair holds a tile index and a
        // band position.
        ASSERT_EQ(grid.heroes.size(), 11u);
        std::vector<std::pair<std::size_t, std::size_t>> bands{{6, 0}, {7, 1}, {8, 2}, {9, 3}, {10, 4}};
        EXPECT_EQ(grid.bands, bands);
    } else {
        // Six free heroes and the two VIP names that were found make 8 tiles.
        ASSERT_EQ(grid.heroes.size(), 8u);
        std::vector<std::pair<std::size_t, std::size_t>> bands{{6, 0}, {7, 2}};
        EXPECT_EQ(grid.bands, bands);
    }
    // Cells are made during layout, so the table is reloaded and laid out before its cell is
    // fetched.
    page->tableView()->reloadData();
    window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<OVFreeHeroCell>(
        page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->gridArray()[6]->vipLabel()->text(), "VP1-VP2");
    EXPECT_EQ(cell->gridArray()[7]->vipLabel()->text(), usesNew ? "VP3-VP4" : "VP5-VP6");
    // Tile 5 is the last free hero, just before the VIP tiles, and carries no band.
    EXPECT_EQ(cell->gridArray()[5]->vipLabel()->text(), "");
    // The row is as high as four rows of tiles for up to sixteen heroes.
    EXPECT_EQ(*page->tableViewHeightForRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(0, 0)),
              OVFreeHeroCell::getHeightForHeroNum(16));
    // A tile opens its hero.
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(cell->gridArray()[0]));
    // Gives the push time to finish before the top controller is read.
    driver.wait(0.5);
    auto detail = std::dynamic_pointer_cast<OVGameHeroDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->heroModel()->short_name.value_or(""), shortNames[0]);
}

// The row is there before any list is, with room for four rows of tiles, so its height does not
// depend on the heroes having arrived. At a screen width of 375 a tile is (375 - 75) / 4 = 75, and
// the row is 4 * (75 + 22) + 24 = 412.
TEST_F(FreeHeroPageTest, WithoutListsTheRowKeepsItsHeight) {
    auto page = New<OVFreeHeroViewController>();
    show(page);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(*page->tableViewHeightForRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(0, 0)),
              4 * ((UIScreen::mainScreen()->bounds().width() - 75) / 4 + 22) + 24);
    EXPECT_EQ(page->informationCode(), "007");
}

// A page shorter than asked must not be taken for the end of the list, nor be asked for again.
// With 30 items and 12 to a page, page 2 is cut from 12 to 6 items, page 3 holds the last 6 and
// page 4 is empty.
TEST_F(FreeHeroPageTest, TheNewsListNeverAsksAShortPageAgainNorShowsAnItemTwice) {
    auto& search = gamedatatest::FreeHeroNewsSearch::shared();
    search.reset(30, {{2, 6}});
    auto page = New<OVFreeHeroViewController>();
    show(page);
    ASSERT_TRUE(waitFor([&] { return page->dataArray().size() == 12 && !page->isRefreshing(); }));
    // Requests made while the page first loads are left out of the count, so the comparison below
    // covers only the footer's.
    const std::size_t firstPages = search.pagesAsked().size();
    // The footer goes away once the list has ended, which ends the loop. The limit inside stops a
    // list that never ends from looping for good.
    while (auto footer = page->moreFooter()) {
        ASSERT_LT(search.pagesAsked().size(), firstPages + 4) << "the list keeps asking";
        footer->beginRefreshing();
        ASSERT_TRUE(waitFor([&] { return !page->isLoadMore(); }));
    }
    const auto asked = search.pagesAsked();
    // Page 2 is short; the next is page 3, and an empty page 4 ends the list
    // (the reply's hits count items page 2 left out).
    EXPECT_EQ(std::vector<int>(asked.begin() + static_cast<std::ptrdiff_t>(firstPages), asked.end()),
              (std::vector<int>{2, 3, 4}));
    // Collects the ids in a set, where a repeated item would make the set smaller than the rows.
    std::set<std::string> ids;
    for (const auto& row : page->dataArray()) ids.insert(std::dynamic_pointer_cast<OVInformationModel>(row)->newsid);
    EXPECT_EQ(ids.size(), page->dataArray().size()) << "no item twice";
    EXPECT_EQ(page->dataArray().size(), 12u + 6 + 6);
}

// Starts from a plain root controller, so a free-hero page on top can only have come from the
// jump.
TEST_F(FreeHeroPageTest, TheRouterOpensTheFreeHeroPage) {
    auto root = New<UIViewController>();
    show(root);
    ASSERT_TRUE(OVAppInnerJumpHelper::jumpToFreeHeroNavigationController(navigation));
    UITestDriver driver;
    driver.wait(0.5);
    auto page = std::dynamic_pointer_cast<OVFreeHeroViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "周免英雄");
    EXPECT_EQ(page->informationCode(), "007");
}


// Adds a news host on loopback to the page fixture. A test first sets up its server's reply, then
// calls useNewsHost, and only then shows the page or asks for the script, so the first request
// already finds both.
class FreeHeroScriptServerTest : public FreeHeroPageTest {
protected:
    void useNewsHost(const testsupport::HttpTestServer& server) {
        // The tests' main bundle (the generated resources) has no settings file.
        ASSERT_TRUE(DeploymentSettings::shared().loadFromFile(
            (std::filesystem::path(buildpaths::resourcesDir()) / "settings" / "deployment.json").string()));
        // The overrides are set after the file is loaded, so they stand over its values. The port
        // comes from the running server, so it need not be fixed in advance.
        DeploymentSettings::shared().setString(-1, "newsWebHost", "127.0.0.1:" + std::to_string(server.port()));
        DeploymentSettings::shared().setString(-1, "newsSearchBaseUrl",
                                               gamedatatest::FreeHeroNewsSearch::shared().baseURL() + "/");
    }
    void TearDown() override {
        // Drops the loopback addresses, which would otherwise point later tests at a server that
        // has gone.
        DeploymentSettings::shared().reload();
        FreeHeroPageTest::TearDown();
    }
    // Old and new lists name the same hero, so what the page shows does not depend on today's
    // date.
    std::string script(std::size_t from) const {
        return "var heroZmOld = ['" + shortNames.at(from) + "']; var heroZmNew = ['" + shortNames.at(from) +
               "']; var heroZmVipOld = []; var heroZmVipNew = []; var update = '0101';";
    }
};


// The cache and the script can finish in either order, and the script's lists must win in both.
// The cache names hero 0 and the script hero 3, so the source of the shown lists can be told from
// the name.
TEST_F(FreeHeroScriptServerTest, ALateCacheReadNeverReplacesTheScriptsLists) {
    testsupport::HttpTestServer news;
    news.reply("GET", OVFreeHeroScriptClient::kScriptPath, {200, "application/javascript", script(3), 0, {}});
    useNewsHost(news);
    OVInfoCacheUtil::sharedInstance()->saveFreeHeroData(OVInfoCacheUtil::genFreeHeroDataWithZmOld(
        names(0, 1), names(0, 1), Value::array(), Value::array(), Value("0101")));
    auto page = New<OVFreeHeroViewController>();
    show(page);
    ASSERT_TRUE(waitFor([&] { return page->showsScriptLists(); }));
    EXPECT_EQ(page->week().names.heroZmNew, (std::vector<std::string>{shortNames[3]}));
    // The script's lists were cached for the next launch.
    EXPECT_EQ(OVFreeHeroLists::fromDictionary(OVInfoCacheUtil::sharedInstance()->getFreeHeroData())->heroZmNew,
              (std::vector<std::string>{shortNames[3]}));
    // A cache read ending now (it holds the script's lists now, so put the
    // older ones back first) changes nothing on the page.
    OVInfoCacheUtil::sharedInstance()->saveFreeHeroData(OVInfoCacheUtil::genFreeHeroDataWithZmOld(
        names(0, 1), names(0, 1), Value::array(), Value::array(), Value("0101")));
    // Starts a second cache read by hand, to get the late ending without relying on timing.
    page->loadFreeHeroCache();
    // Lets the read finish first; checked at once, the lists would be unchanged whatever the read
    // did.
    testenv::settle();
    EXPECT_EQ(page->week().names.heroZmNew, (std::vector<std::string>{shortNames[3]}));
}

TEST_F(FreeHeroScriptServerTest, AScriptRedirectedToAnotherHostIsRefused) {
    testsupport::HttpTestServer elsewhere;
    elsewhere.reply("GET", "/freehero.js", {200, "application/javascript", script(4), 0, {}});
    testsupport::HttpTestServer news;
    news.reply("GET", OVFreeHeroScriptClient::kScriptPath,
               {302, "", "", 0, {{"Location", elsewhere.url("/freehero.js")}}});
    useNewsHost(news);
    bool answered = false;
    // Starts with a value, so an empty result below must have been delivered by the callback.
    std::optional<std::string> received = "untouched";
    OVFreeHeroScriptClient::getFreeheroWithBlock([&](const std::optional<std::string>& text) {
        answered = true;
        received = text;
    });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    EXPECT_FALSE(received);
    // Served by the news host itself, the script arrives.
    news.reply("GET", OVFreeHeroScriptClient::kScriptPath, {200, "application/javascript", script(4), 0, {}});
    // Cleared before the second request, or the wait would end at once on the first answer.
    answered = false;
    OVFreeHeroScriptClient::getFreeheroWithBlock([&](const std::optional<std::string>& text) {
        answered = true;
        received = text;
    });
    ASSERT_TRUE(waitFor([&] { return answered; }));
    EXPECT_EQ(received, script(4));
}

}  // namespace
