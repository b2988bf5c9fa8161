// "达人支持": pages of twenty from a loopback stand-in of the esports server,
// the load-more footer after a full page only, the empty state while nothing
// is there, the medals asked once per user at a loopback community fake, and
// what a row shows of its medals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../betinfo/BetInfoTestSupport.h"
#include "CommunityTestSupport.h"
#include "esports/betfirst/OVEsportHostSupportListCell.h"
#include "esports/betfirst/OVEsportHostSupportVC.h"
#include "uikit/UIImageView.h"
#include "list/OVMoreFooter.h"
#include "support/TestEnvironment.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "widgets/OVPersonalNoneReplyView.h"
#include "core/RunLoop.h"
#include "uikit/UIScreen.h"

namespace {

// Orders of experts with uids from `first` on.
Value expertOrders(int count, int first = 0) {
    // Uids run from 5000 + first, so expertOrders(19, 20) yields 5020 to 5038. The signature goes
    // by position in the page, not by uid: even positions have one, odd ones get an empty string.
    Value list = Value::array();
    for (int i = 0; i < count; ++i) {
        const int uid = 5000 + first + i;
        list.push_back({{"id", "eo-" + std::to_string(uid)},
                        {"user", {{"id", "u" + std::to_string(uid)}, {"uid", uid}, {"name", "达人" + std::to_string(uid)},
                                  {"avatar", ""}, {"signature", i % 2 ? "" : "逢赛必看"}}},
                        {"bet", {{"id", "bet-1"}, {"name", "全场胜者"}}},
                        {"option", {{"id", "o1"}, {"title", "左方胜"}}}});
    }
    // The nesting is that of a GraphQL answer: the root field under "data" has the same name the
    // replies are queued under.
    return {{"data", {{"orderOfExperts", list}}}};
}

// Each test talks to two loopback servers: orders come from esportsStandIn, medals from the
// community server of the base class. `asked` keeps the uid parameter of each medal request, in
// order of arrival.
class HostSupportListTest : public communitytest::CommunityTest {
protected:
    void SetUp() override {
        communitytest::CommunityTest::SetUp();
        esportsStandIn = std::make_unique<betinfotest::GraphQLStandIn>();
        esportsStandIn->use();
        signInCommunity(42, "sid-42");
        // The answer is the same whatever was asked: medals 1 and 17 for 5000 and nothing about
        // anyone else. Other rows therefore stay without known medals.
        server.on("V1.2", "25-4", [this](const testsupport::CommunityRequest& request) {
            asked.push_back(request.params.value("uid", std::string()));
            Value data = Value::array();
            data.push_back({{"uid", "5000"}, {"medal", Value::array({1, 17})}});
            return Value{{"code", 0}, {"msg", ""}, {"data", data}};
        });
    }
    // The page goes first, then settle lets pending work finish while the esports server still
    // exists. Only after that are the server and the base fixture taken down.
    void TearDown() override {
        window.reset();
        navigation.reset();
        testenv::settle();
        esportsStandIn.reset();
        communitytest::CommunityTest::TearDown();
    }
    // One round is not enough, because work chains: an orders reply leads to a medal request,
    // whose reply changes the rows again. Four rounds also move the run loop's clock on by 1.2 in
    // total.
    void pump() {
        for (int i = 0; i < 4; ++i) {
            testenv::settle();
            RunLoop::main().advance(0.3);
        }
    }
    // The ids are set before the page enters a window, since showing it is what starts the first
    // load; no test asks for that page itself. Window and navigation controller are kept in the
    // fixture so that they outlive this call.
    Ref<OVEsportHostSupportVC> open() {
        auto page = New<OVEsportHostSupportVC>();
        page->setGuessId("bet-1");
        page->setTeamId("t1");
        navigation = New<UINavigationController>(page);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return page;
    }

    std::unique_ptr<betinfotest::GraphQLStandIn> esportsStandIn;
    std::vector<std::string> asked;
    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
};

TEST_F(HostSupportListTest, PagesOfTwentyWithTheFooterAfterAFullPageOnly) {
    // Holding must be set before the page opens. The first request is then recorded but its reply
    // waits, which leaves time to look at the empty state.
    esportsStandIn->hold("orderOfExperts");
    esportsStandIn->queueReply("orderOfExperts", expertOrders(20));
    esportsStandIn->queueReply("orderOfExperts", expertOrders(19, 20));
    auto page = open();
    pump();
    // Nothing yet: the empty state.
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->tableView()), 0);
    // The empty view is the table's background, so it is compared by identity and not searched for
    // among the rows.
    EXPECT_EQ(page->tableView()->backgroundView(), page->noneDataView());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), "暂无达人支持~");
    // Without a count this lets out whatever replies are waiting, here the first page.
    esportsStandIn->release();
    pump();
    ASSERT_EQ(page->orders().size(), 20u);
    EXPECT_TRUE(page->moreFooter()) << "a full page offers more";
    const auto first = esportsStandIn->documents("orderOfExperts");
    // Exactly one request by now: showing the page must not load twice, or the second queued page
    // would already be used up.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("offset:0"), std::string::npos) << first[0];
    EXPECT_NE(first[0].find("limit:20"), std::string::npos) << first[0];

    // release() freed only the waiting reply; the field is still marked as held. Without this line
    // the second page would wait at the server too.
    esportsStandIn->hold("orderOfExperts", false);
    page->loadMore();
    pump();
    const auto both = esportsStandIn->documents("orderOfExperts");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[1].find("offset:20"), std::string::npos) << both[1];
    // 20 + 19 rows. The second page is one short of the limit of 20, which is how the page knows
    // that nothing follows.
    EXPECT_EQ(page->orders().size(), 39u);
    EXPECT_FALSE(page->moreFooter()) << "a short page ends the list";

    // An empty refresh keeps the rows.
    esportsStandIn->queueReply("orderOfExperts", expertOrders(0));
    page->refresh();
    pump();
    EXPECT_EQ(page->orders().size(), 39u);
}

TEST_F(HostSupportListTest, MedalsAreAskedOncePerUser) {
    esportsStandIn->queueReply("orderOfExperts", expertOrders(20));
    // The second page starts at 5018 and so repeats two users of the first, as happens when a list
    // shifts between two loads.
    esportsStandIn->queueReply("orderOfExperts", expertOrders(5, 18));
    auto page = open();
    pump();
    ASSERT_EQ(asked.size(), 1u);
    // The uids of a page travel in one parameter joined by "|", so 20 users make 19 separators.
    EXPECT_EQ(std::count(asked[0].begin(), asked[0].end(), '|'), 19) << asked[0];
    // The cache is keyed by the uid as text, not as a number.
    ASSERT_TRUE(page->metaDic().count("5000"));
    EXPECT_EQ(page->metaDic().at("5000"), (std::vector<std::int64_t>{1, 17}));
    page->loadMore();
    pump();
    // Only the uids the page has not asked for yet (5020 to 5022); the
    // overlapping rows 5018 and 5019 are not in the cache either, since the
    // community answered for 5000 alone.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].find("5000"), std::string::npos) << asked[1];
}

TEST_F(HostSupportListTest, RowsShowTheBadgeAndNameColourOfTheirMedalsAndOpenTheHome) {
    esportsStandIn->queueReply("orderOfExperts", expertOrders(2));
    auto page = open();
    pump();
    ASSERT_EQ(page->orders().size(), 2u);
    // Layout comes first because the table hands out cells only for rows it has already built. A
    // cell of another class turns into null here, which the ASSERT after each call catches.
    auto rowAt = [&](NSInteger row) {
        page->tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<OVEsportHostSupportListCell>(
            page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    };
    // 5000 holds medals 1 and 17: the badge and the green name.
    auto first = rowAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->titleLabel()->text(), "达人5000");
    EXPECT_EQ(first->detailMsg()->text(), "逢赛必看");
    EXPECT_FALSE(first->vImageView()->isHidden());
    EXPECT_EQ(betinfotest::colorOf(*first->titleLabel()), "3eb370");
    // 5001 has no signature and no medals known.
    auto second = rowAt(1);
    ASSERT_TRUE(second);
    // A missing signature is shown as one space, not as an empty text.
    EXPECT_EQ(second->detailMsg()->text(), " ");
    EXPECT_TRUE(second->vImageView()->isHidden());
    EXPECT_EQ(betinfotest::colorOf(*second->titleLabel()), "000000");
    // A medal without a badge picture or colour changes neither.
    second->displayMeta({5});
    EXPECT_TRUE(second->vImageView()->isHidden());
    EXPECT_EQ(betinfotest::colorOf(*second->titleLabel()), "000000");
    // The block is called directly in place of a tap on the avatar. The stack then holds the list
    // and the page pushed on top of it.
    ASSERT_TRUE(first->avatarBlock);
    first->avatarBlock();
    pump();
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "the expert's home page";
}

}  // namespace
