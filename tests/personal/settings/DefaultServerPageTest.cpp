// The default game area page against the fake community server: the list,
// its refusals and empty forms, the checkmark, saving and its order of
// effects, and the page closing half a second later.
#include "PersonalScreenTest.h"
#include "community/OVPostApiData.h"
#include "community/OVPersonalInfosCache.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "personal/area/OVPersonalDefaultServerVC.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "widgets/OVPersonalNoneDataView.h"

namespace {

// Tests the page through replies scripted on the fake server, where message 20-1 lists the areas
// and 20-2 saves the choice. In a list reply, data is an object from area id to area name, as
// here, and the page turns it into rows. The cached personal info supplies the area checked at
// first and is written again once a save succeeds. The opening helper signs a user in, scripts the
// reply and pushes the page, in that order, because the page asks for its list without further
// prompting.
const Value kTwoAreas{{"code", 0}, {"msg", ""}, {"data", {{"1", "苍澜一区"}, {"9", "裂风九区"}}}};

class DefaultServerPageTest : public personaltest::PersonalScreenTest {
protected:
    // The sign-in, the followed user and the reply all have to be in place before the push:
    // without a user the page fails at once and sends no request.
    Ref<OVPersonalDefaultServerVC> open(const Value& listReply) {
        signInCommunity();
        OVPersonalInfosCache::instance()->followUser(42);
        server.on("V1.2", "20-1", listReply);
        auto page = push(New<OVPersonalDefaultServerVC>());
        testenv::waitFor([&] { return server.count("V1.2", "20-1") > 0; });
        testenv::settle();
        RunLoop::main().advance(0.5);  // the waiting HUD fades out
        return page;
    }
    // Asks the page for every row's cell as the table would, so rows that are not on screen are
    // counted too.
    std::vector<std::string> checkedRows(const Ref<OVPersonalDefaultServerVC>& page) {
        std::vector<std::string> names;
        auto& table = *page->tableView();
        for (NSInteger row = 0; row < page->tableViewNumberOfRowsInSection(table, 0); ++row) {
            auto cell = page->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, 0));
            if (cell->accessoryType() == UITableViewCellAccessoryType::Checkmark) names.push_back(cell->textLabel()->text());
        }
        return names;
    }
};

TEST_F(DefaultServerPageTest, ListAnswersDecideBetweenTableAndEmptyState) {
    struct Case {
        const char* what;
        Value reply;
        bool table;
        std::size_t rows;
        std::string hud;
    };
    // Code 0 always shows the table, even when data is missing or is a list, and then it has no
    // rows. Any other code, or none, is a refusal: it shows the server's message, or the page's
    // own text if the message is empty. An id must consist of digits alone and fit an integer, so
    // " 3" and "-4" are dropped, as is the twenty-digit id, which is larger than 64 bits can hold.
    const std::vector<Case> cases = {
        {"two areas", kTwoAreas, true, 2, ""},
        {"empty object", Value{{"code", 0}, {"data", Value::object()}}, true, 0, ""},
        {"no data", Value{{"code", 0}}, true, 0, ""},
        {"data a list", Value{{"code", 0}, {"data", Value::array({1, 2})}}, true, 0, ""},
        {"ids that are not decimal are dropped", Value{{"code", 0}, {"data", {{"x1", "坏"}, {"3", "三区"}}}}, true, 1, ""},
        {"ids that are not one whole number are dropped",
         Value{{"code", 0}, {"data", {{"3abc", "坏"}, {" 3", "坏"}, {"", "坏"}, {"-4", "坏"},
                                      {"99999999999999999999", "坏"}, {"3", "三区"}}}}, true, 1, ""},
        {"refused with message", Value{{"code", 10006}, {"msg", "没有区服"}}, false, 0, "没有区服"},
        {"refused without message", Value{{"code", 1}, {"msg", ""}}, false, 0, "获取区服列表失败"},
        {"no code", Value{{"msg", "??"}}, false, 0, "??"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = open(c.reply);
        EXPECT_EQ(!page->tableView()->isHidden(), c.table);
        // Exactly one of the two views is visible: an empty list counts as a table, a refusal as
        // the empty state.
        EXPECT_EQ(!page->noneDataView()->isHidden(), !c.table);
        EXPECT_EQ(page->serverKeyArray().size(), c.rows);
        EXPECT_EQ(hudText(page->view()), c.hud);
        window.reset();
    }
}

TEST_F(DefaultServerPageTest, NoUserFailsAtOnceWithItsOwnText) {
    server.on("V1.2", "20-1", kTwoAreas);
    auto page = push(New<OVPersonalDefaultServerVC>());
    testenv::settle();
    // The server has a good answer ready, so the zero count proves the failure came from the page
    // itself before anything was sent.
    EXPECT_EQ(server.count("V1.2", "20-1"), 0u);
    EXPECT_FALSE(page->noneDataView()->isHidden());
    EXPECT_EQ(hudText(page->view()), "获取区服列表失败");
}

TEST_F(DefaultServerPageTest, CachedAreaIsCheckedAndNothingIsSentWithoutChoice) {
    auto page = open(kTwoAreas);
    EXPECT_TRUE(checkedRows(page).empty());
    // With no row chosen, saving returns without a request.
    page->modifyDefaultServer();
    EXPECT_EQ(server.count("V1.2", "20-2"), 0u);

    // The cached area is set before the page is opened again; id 9 is the second row, so 裂风九区
    // starts out checked.
    OVPersonalInfosCache::instance()->setAreaid(9);
    window.reset();
    page = open(kTwoAreas);
    EXPECT_EQ(checkedRows(page), std::vector<std::string>{"裂风九区"});
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(0, 0));
    // Choosing the first row moves the checkmark, so only one row carries it at a time.
    EXPECT_EQ(checkedRows(page), std::vector<std::string>{"苍澜一区"});
}

TEST_F(DefaultServerPageTest, SavingWritesTheCacheBeforeTellingAnyoneAndClosesLater) {
    auto page = open(kTwoAreas);
    server.on("V1.2", "20-2", Value{{"code", 0}, {"msg", ""}});
    // Both listeners write into one list and read the cache at the moment they are called. The
    // entries therefore show the order of the calls and that the cache already held the new area.
    std::vector<std::string> order;
    NSNotificationCenter::defaultCenter().addObserver(this, messageTypeOfModifyPersonalInfo, [&](const NSNotification&) {
        order.push_back("posted with area " + std::to_string(OVPersonalInfosCache::instance()->areaid()));
    });
    page->modifyServerSucceed = [&](const std::string& name) {
        order.push_back("block " + name + " cached " + OVPersonalInfosCache::instance()->areaname());
    };
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(1, 0));
    page->modifyDefaultServer();
    testenv::waitFor([&] { return !order.empty(); });
    // The notification goes out first and the page's block second; each sees the saved values, id
    // 9 in one and the name 裂风九区 in the other.
    EXPECT_EQ(order, (std::vector<std::string>{"posted with area 9", "block 裂风九区 cached 裂风九区"}));
    EXPECT_EQ(server.last("V1.2", "20-2")->params["areaId"], 9);
    EXPECT_EQ(nav->topViewController(), page);
    // The page is still on top 0.4 seconds after the save and gone at 0.9, which brackets the
    // half-second delay and leaves time for the pop.
    RunLoop::main().advance(0.4);
    EXPECT_EQ(nav->topViewController(), page);
    RunLoop::main().advance(0.5);
    EXPECT_NE(nav->topViewController(), page);
    // The observer captures the local list by reference and would outlive it if it stayed
    // registered.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(DefaultServerPageTest, RefusedSaveKeepsThePreviousArea) {
    auto page = open(kTwoAreas);
    OVPersonalInfosCache::instance()->setAreaid(1);
    server.on("V1.2", "20-2", Value{{"code", 10010}, {"msg", "不能修改"}});
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(1, 0));
    page->modifyDefaultServer();
    testenv::waitFor([&] { return server.count("V1.2", "20-2") > 0; });
    testenv::settle();
    RunLoop::main().advance(0.5);
    // The choice is not written ahead of the answer: after a refusal the cache still holds 1, not
    // the 9 that was picked.
    EXPECT_EQ(OVPersonalInfosCache::instance()->areaid(), 1);
    EXPECT_EQ(hudText(page->view()), "不能修改");
    // A full second goes past the delay after which a successful save closes the page, so the page
    // is staying and not merely late.
    RunLoop::main().advance(1);
    EXPECT_EQ(nav->topViewController(), page);
}

}  // namespace
