// The charm pages against a loopback community server: the nine lists (three
// kinds by three periods) and what each asks, pages and the load-more footer,
// the pull that stays after a refused first page, row taps on one's own list
// and on another's, medals on rows, the header's numbers, and the gift
// records in both modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UserListTestSupport.h"
#include "6_util/UIColor+HexString.h"
#include "container/OVSegmentPageViewController.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/model/OVTweetGiftOtherSendOrderModel.h"
#include "core/BuildPaths.h"
#include "medal/OVUserMedalsView.h"
#include "social/charm/OVCharmContriListCell.h"
#include "social/charm/OVCharmContriListViewController.h"
#include "social/charm/OVCharmDetailHeaderView.h"
#include "social/charm/OVCharmDetailViewController.h"
#include "social/charm/OVCharmRankViewController.h"
#include "social/charm/OVClanCharmDetailViewController.h"
#include "social/gift/OVGiftSendDetailCell.h"
#include "social/gift/OVGiftSendDetailViewController.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "uikit/RefreshAutoStateFooter.h"
#include "uikit/RefreshHeader.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "support/PixelProbe.h"
#include "support/ViewShots.h"

namespace {

// Shows the charm lists, their container pages and the gift records against canned server replies,
// then checks the requests that went out and what the views hold. The fixture signs in as kCharmMe
// and registers default replies; a test that needs another reply registers it before the step that
// sends the request. Pages are shown and pumped before their data is read, and request counts are
// compared with a count taken earlier because the server keeps counting through a test. The last
// tests look at rendered colours and at positions in window coordinates.
constexpr std::int64_t kCharmMe = 10006;
constexpr std::int64_t kCharmOther = 90001;

// Builds a successful list reply whose rows are numbered from first. charmRows(1, 20) holds uids
// 80001 to 80020 and charmRows(21, 5) carries on with 80021 to 80025, so the two can serve as
// consecutive pages.
Value charmRows(std::int64_t first, int count) {
    Value data = Value::array();
    for (int i = 0; i < count; ++i) {
        data.push_back(Value{{"uid", 80000 + first + i}, {"no", first + i}, {"nickname", "粉丝" + std::to_string(first + i)},
                             {"avatar", ""}, {"charm", 100 - i}, {"medal", Value::array({16, 3})}});
    }
    return Value{{"code", 0}, {"msg", ""}, {"data", data}};
}

class CharmPagesTest : public userhometest::UserListTest {
protected:
    void SetUp() override {
        UserListTest::SetUp();
        signInCommunity(kCharmMe, "sid-charm");
        // Twenty rows equal the limit the lists ask for, so this first page counts as full and the
        // load-more footer stays.
        for (const char* method : {"7-3", "12-5", "7-6"}) server.on("V2", method, charmRows(1, 20));
        // The values cover the header's cases: a total above ten thousand, a month just below it
        // and a negative week, with ranks of one, zero and below zero.
        server.on("V2", "7-5", Value{{"code", 0}, {"msg", ""},
                                     {"data", Value{{"total_charm", 12345}, {"month_charm", 9999}, {"week_charm", -5},
                                                    {"total_rank", 1}, {"month_rank", 0}, {"week_rank", -1}}}});
    }
    // The properties are set before show because the first request goes out once the page is shown
    // and carries them. On return that request has been answered, so callers can read the rows at
    // once.
    Ref<OVCharmContriListViewController> list(std::int64_t listType, std::int32_t charmType, std::int64_t uid) {
        auto page = New<OVCharmContriListViewController>();
        page->setListType(listType);
        page->setCharmType(charmType);
        page->setUid(uid);
        page->setTitle("榜");
        show(page);
        pump();
        return page;
    }
    // The player's own charm page, or the ranking, shown.
    Ref<OVSegmentPageViewController> showContainer(bool own) {
        Ref<OVSegmentPageViewController> container;
        if (own) {
            container = New<OVCharmDetailViewController>(kCharmMe);
        } else {
            container = New<OVCharmRankViewController>();
        }
        show(container);
        pump();
        return container;
    }
    UITestDriver driver;
};

// One list and the request expected from it. The two flags are compared for equality with the
// parameter's presence, so a parameter sent where none belongs fails just as a missing one does.
struct ListCase {
    std::int64_t listType;
    std::int32_t charmType;
    const char* method;
    bool sendsSid;
    bool sendsUid;
};

TEST_F(CharmPagesTest, TheNineListsAskTheirMethodWithTheirParameters) {
    std::vector<ListCase> cases;
    for (std::int32_t period = 1; period <= 3; ++period) {
        cases.push_back({0, period, "7-3", true, true});
        cases.push_back({1, period, "12-5", false, true});
        cases.push_back({2, period, "7-6", true, false});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " period " + std::to_string(c.charmType));
        // Three periods use the same method, so the check is on the increase and not on the total.
        const auto before = server.count("V2", c.method);
        // List type 2 is the ranking, which belongs to no single user: it gets uid 0 and its
        // request must carry no uid at all.
        auto page = list(c.listType, c.charmType, c.listType == 2 ? 0 : kCharmOther);
        ASSERT_EQ(server.count("V2", c.method), before + 1);
        const auto params = server.last("V2", c.method)->params;
        EXPECT_EQ(params.value("type", 0), c.charmType);
        // The fallback of -1 makes a missing start fail; a fallback of 0 would let it pass as the
        // expected value.
        EXPECT_EQ(params.value("start", -1), 0);
        EXPECT_EQ(params.value("limit", 0), 20);
        EXPECT_EQ(params.contains("sid"), c.sendsSid);
        EXPECT_EQ(params.contains("uid"), c.sendsUid);
        EXPECT_EQ(page->dataArray().size(), 20u);
    }
}

TEST_F(CharmPagesTest, PagesFollowTheFooterAndTheFirstPageLoadsOnce) {
    auto page = list(0, 1, kCharmOther);
    auto& table = *page->tableView();
    // The pull header goes away once the first page has loaded, while the footer stays for the
    // next page.
    EXPECT_FALSE(UIScrollView_Refresh::header(table));
    ASSERT_TRUE(UIScrollView_Refresh::footer(table));
    // Replaces the reply only after list() has taken the first twenty rows, so these five answer
    // the second request.
    server.on("V2", "7-3", charmRows(21, 5));
    page->loadPage(false);
    pump();
    // The next page starts at the number of rows already held, 20. Its five rows are fewer than
    // the limit of 20, which marks the end: the total becomes 25 and the footer is removed.
    EXPECT_EQ(server.last("V2", "7-3")->params.value("start", 0), 20);
    EXPECT_EQ(page->dataArray().size(), 25u);
    EXPECT_FALSE(UIScrollView_Refresh::footer(table));
}

TEST_F(CharmPagesTest, ARefusedFirstPageKeepsThePullAndShowsTheEmptyState) {
    // Has to be registered before list(), which already sends the first request.
    server.on("V2", "7-3", Value{{"code", 500}, {"msg", "稍后再试"}});
    auto page = list(0, 1, kCharmOther);
    auto& table = *page->tableView();
    // Asserted rather than expected because the header is dereferenced below to start the retry.
    ASSERT_TRUE(UIScrollView_Refresh::header(table));
    EXPECT_TRUE(table.backgroundView());
    server.on("V2", "7-3", charmRows(1, 3));
    // Starts the refresh as a pull would. The successful answer fills the list and takes away both
    // the header and the empty state's background view.
    UIScrollView_Refresh::header(table)->beginRefreshing();
    pump();
    EXPECT_EQ(page->dataArray().size(), 3u);
    EXPECT_FALSE(UIScrollView_Refresh::header(table));
    EXPECT_FALSE(table.backgroundView());
}

TEST_F(CharmPagesTest, RowsShowPlacesNamesAndMedals) {
    auto page = list(2, 1, 0);
    auto& table = *page->tableView();
    struct RowCase {
        std::int64_t row;
        bool picture;
        const char* rank;
    };
    // The top places show a picture in place of a number. Row 3 is the first with text, and its
    // place is the row index plus one, hence "4".
    for (const auto& c : std::vector<RowCase>{{0, true, ""}, {2, true, ""}, {3, false, "4"}}) {
        // The people are in section 1; section 0 holds the column title row.
        auto cell = std::dynamic_pointer_cast<OVCharmContriListCell>(
            table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(c.row, 1)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->rankImageView()->isHidden(), !c.picture);
        EXPECT_EQ(cell->rankLabel()->isHidden(), c.picture);
        if (!c.picture) { EXPECT_EQ(cell->rankLabel()->text(), c.rank); }
        EXPECT_EQ(cell->medalsView()->medalsData(), (std::vector<std::int64_t>{16, 3}));
    }
}

TEST_F(CharmPagesTest, ATapOnOnesOwnListOpensTheGiftRecordsElseTheHome) {
    struct TapCase {
        std::int64_t listType;
        std::int64_t uid;
        bool records;
        std::int64_t isClan;
    };
    // Only one's own uid on list types 0 and 1 leads to the gift records, and type 1 also sets the
    // clan flag. Another's list and the ranking lead elsewhere.
    for (const auto& c : std::vector<TapCase>{{0, kCharmMe, true, 0}, {1, kCharmMe, true, 1}, {0, kCharmOther, false, 0},
                                              {2, 0, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.listType) + "/" + std::to_string(c.uid));
        auto page = list(c.listType, 1, c.uid);
        auto nav = page->navigationController();
        // Row 1 is the second person of charmRows(1, 20), uid 80000 + 1 + 1 = 80002, who is
        // expected as the sender below.
        page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(1, 1));
        pump();
        auto records = std::dynamic_pointer_cast<OVGiftSendDetailViewController>(nav->topViewController());
        EXPECT_EQ(static_cast<bool>(records), c.records);
        if (records) {
            EXPECT_EQ(records->senderUid(), 80002);
            EXPECT_EQ(records->receiverUid(), kCharmMe);
            EXPECT_EQ(records->isClan(), c.isClan);
        } else {
            // The page opened here is checked only by the list no longer being on top.
            EXPECT_NE(nav->topViewController(), page);
        }
    }
}

TEST_F(CharmPagesTest, HeaderNumbers) {
    struct CharmCase {
        std::int64_t value;
        const char* text;
    };
    // Values under 10000, negatives included, are printed as they are. From 10000 on they are
    // divided by 10000 and rounded to one decimal: 12345 gives 1.2, and 99999 gives 9.9999, which
    // rounds up to 10.0.
    for (const auto& c : std::vector<CharmCase>{{9999, "9999"}, {10000, "1.0万"}, {12345, "1.2万"}, {99999, "10.0万"},
                                                {-5, "-5"}, {0, "0"}}) {
        EXPECT_EQ(OVCharmDetailHeaderView::charmText(c.value), c.text) << c.value;
    }
    EXPECT_EQ(OVCharmDetailHeaderView::rankText(1), "1");
    // Zero and negative ranks both read as not on the list.
    EXPECT_EQ(OVCharmDetailHeaderView::rankText(0), "未上榜");
    EXPECT_EQ(OVCharmDetailHeaderView::rankText(-1), "未上榜");

    auto own = New<OVCharmDetailViewController>(kCharmMe);
    show(own);
    pump();
    // The header is 145 high on one's own page and 200 on another's, so both heights are checked
    // together with isMine.
    EXPECT_EQ(own->headerHeight(), 145);
    ASSERT_TRUE(own->charmHeaderView());
    EXPECT_TRUE(own->charmHeaderView()->isMine());
    // These labels come from the 7-5 reply in SetUp: 12345 is shortened, -5 stays as it is, and
    // the month rank of 0 becomes the unranked text.
    EXPECT_EQ(own->charmHeaderView()->totalCharmLabel()->text(), "1.2万");
    EXPECT_EQ(own->charmHeaderView()->weekCharmLabel()->text(), "-5");
    EXPECT_EQ(own->charmHeaderView()->totalRankLabel()->text(), "1");
    EXPECT_EQ(own->charmHeaderView()->monthRankLabel()->text(), "未上榜");
    EXPECT_EQ(server.last("V2", "7-5")->params.value("uid", 0), kCharmMe);

    auto other = New<OVCharmDetailViewController>(kCharmOther);
    show(other);
    pump();
    EXPECT_EQ(other->headerHeight(), 200);
    EXPECT_FALSE(other->charmHeaderView()->isMine());

    // Taken after the two pages above have made their own 7-5 requests, so an unchanged count
    // shows that the clan page asks for no header numbers. Its uid goes out with the 12-5 list
    // instead.
    const auto fiveBefore = server.count("V2", "7-5");
    auto team = New<OVClanCharmDetailViewController>(kCharmOther);
    show(team);
    pump();
    EXPECT_EQ(server.count("V2", "7-5"), fiveBefore);
    EXPECT_EQ(server.last("V2", "12-5")->params.value("uid", 0), kCharmOther);
}

TEST_F(CharmPagesTest, GiftRecordsInBothModes) {
    const Value orders{{"code", 0},
                       {"msg", ""},
                       {"data", Value::array({Value{{"gift_name", "火箭"}, {"icon", ""}, {"charm", 5}, {"snd_time", 0},
                                                    {"gift_num", 3}, {"recv_name", "暮雪"}}})}};
    // Both methods answer with the same order, so differences in title and name come from the
    // page's mode and not from the data.
    server.on("V2", "7-7", orders);
    server.on("V2", "7-4", orders);
    struct RecordsCase {
        std::int64_t sender;
        std::int64_t isClan;
        const char* method;
        const char* title;
        const char* name;
    };
    // A sender of 0 means the gifts the signed-in user has sent, asked with 7-7 and named after
    // the receiver. Any other sender in the table means gifts from that person to the user, asked
    // with 7-4 and named after the sender.
    for (const auto& c : std::vector<RecordsCase>{{0, 1, "7-7", "我的送礼详情", "送给 暮雪"},
                                                  {80002, 0, "7-4", "粉丝2 的送礼记录", "粉丝2 送给你"},
                                                  {80002, 1, "7-4", "粉丝2 的送礼记录", "粉丝2 送给你"}}) {
        SCOPED_TRACE(std::string(c.method) + " clan " + std::to_string(c.isClan));
        auto page = New<OVGiftSendDetailViewController>();
        page->setUserName("粉丝2");
        page->setSenderUid(c.sender);
        page->setReceiverUid(kCharmMe);
        page->setIsClan(c.isClan);
        // Taken before show, which sets off the request, and anew for each case because two of
        // them use 7-4.
        const auto before = server.count("V2", c.method);
        show(page);
        pump();
        ASSERT_EQ(server.count("V2", c.method), before + 1);
        EXPECT_EQ(page->title(), c.title);
        if (c.sender != 0) {
            const auto params = server.last("V2", "7-4")->params;
            EXPECT_EQ(params.value("uid", 0), c.sender);
            EXPECT_EQ(params.value("own_uid", 0), kCharmMe);
            // The clan flag travels as a type: 1 becomes 2, and 0 becomes 1.
            EXPECT_EQ(params.value("type", 0), c.isClan ? 2 : 1);
        }
        // The records start in section 0, with no title row before them as in the charm lists.
        auto cell = std::dynamic_pointer_cast<OVGiftSendDetailCell>(
            page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->nameLabel()->text(), c.name);
        EXPECT_EQ(cell->giftLabel()->text(), "火箭 +3");
        // The charm shown is the order's charm times the number of gifts, 5 * 3 = 15.
        EXPECT_EQ(cell->charmLabel()->text(), "魅力 +15");
    }
}

// Where a list's column title row shows in the window.
CGRect charmTitleRowInWindow(const Ref<OVCharmContriListViewController>& page) {
    auto table = page->tableView();
    // Lays the table out first so that its visible cells exist. If the title row still has no
    // cell, the result is an empty rectangle, which the caller must rule out before using its
    // position.
    table->layoutIfNeeded();
    auto row = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    return row ? row->convertRect(row->bounds(), nullptr) : CGRect{};
}


// White bars with a blue stripe under the chosen period's blue title, as
// wide as the title.
TEST_F(CharmPagesTest, TheBarsMarkThePeriodWithAStripeUnderItsTitle) {
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own charm page" : "ranking");
        const auto container = showContainer(own);
        const auto bar = container->segmentControl();
        ASSERT_TRUE(bar);
        writeViewShot(bar, own ? "charm-own-bar" : "charm-rank-bar");
        // The helper returns its findings as strings, so comparing with an empty list prints what
        // is wrong with the bar when the test fails.
        EXPECT_EQ(stripeBarFaults(*bar, 0x36a6fa, 0x36a6fa, 0x333333, {0, 2}, 28), std::vector<std::string>{});
    }
}

// The ranking button's title is system 14 in the gradient of
// "text_gradu_color" (white to light blue), whatever the bar's own tint.
TEST_F(CharmPagesTest, TheRankingButtonHasTheGradientTitle) {
    // Done before the page is built, so that the named gradient can be found when the button is
    // set up.
    GeneratedResources::setPath(buildpaths::generatedResourcesDir());
    const auto container = showContainer(true);
    const auto nav = container->navigationController();
    ASSERT_TRUE(nav);
    const Ref<UIView> bar = nav->navigationBar();
    // A dark background keeps the bar itself from adding white or light blue pixels to the counts
    // below.
    bar->setBackgroundColor(UIColor_HexString::colorWithHexString("0x1b2838"));
    const auto button = std::dynamic_pointer_cast<UIButton>(driver.findByText("魅力榜"));
    ASSERT_TRUE(button);
    const auto title = button->titleLabel();
    EXPECT_EQ(title->font()->pointSize(), 14);
    const auto image = renderedAlone(bar);
    // Narrows the count to the area of the title's text, in the bar's coordinates because the
    // image shows the bar alone.
    const CGRect text = title->convertRect(title->textRectForBounds(title->bounds(), 1), bar.get());
    EXPECT_EQ(pixelsNear(image, text, 0x007aff, 60), 0) << "the tint's blue";
    EXPECT_GT(pixelsNear(image, text, 0xffffff, 12), 0) << "the gradient's white top";
    EXPECT_GT(pixelsNear(image, text, 0xc0e4ff, 24), 0) << "the gradient's light blue further down";
}

// The lists start loading as their pages load; once loaded, each opens with
// its column titles right under the bar, nothing of them behind it.
TEST_F(CharmPagesTest, TheListsOpenWithTheirTitlesUnderTheBar) {
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own charm page" : "ranking");
        const auto container = showContainer(own);
        driver.wait(1);
        const auto bar = container->segmentControl();
        ASSERT_TRUE(bar);
        const CGRect barInWindow = bar->convertRect(bar->bounds(), nullptr);
        auto first = std::dynamic_pointer_cast<OVCharmContriListViewController>(container->controllers()[0]);
        ASSERT_TRUE(first);
        const CGRect titles = charmTitleRowInWindow(first);
        // A missing title row comes back as an empty rectangle at 0; stopping here keeps that from
        // being reported as a wrong position.
        ASSERT_GT(titles.height(), 0);
        // The check works both ways: titles hidden behind the bar start too high, and a gap below
        // the bar makes them start too low. Half a point is left for rounding.
        EXPECT_NEAR(titles.minY(), barInWindow.maxY(), 0.5) << "the titles start where the bar ends";
    }
}

}  // namespace
