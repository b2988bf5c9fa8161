// The guess record against a loopback stand-in: cards by state, paging by
// the records received, folding, and the stake rows as a table of cases.
#include <string>
#include <vector>

#include "../betinfo/BetInfoTestSupport.h"
#include "community/OVPostApiData.h"
#include "esports/guessrecord/OVEsportMyGuessHeaderCell.h"
#include "esports/guessrecord/OVEsportMyGuessOrderCell.h"
#include "esports/guessrecord/OVEsportMyGuessTotalCountCell.h"
#include "esports/guessrecord/OVEsportMyGuessVC.h"
#include "esports/model/OVEsportOrderModel.h"
#include "support/TestEnvironment.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

using namespace betinfotest;

namespace {

// orders sets how many equal stakes the record has, and 0 gives an empty list. Without a bet the
// record keeps its stakes and total and only "bet" is null, so the page has to drop a record that
// otherwise looks complete.
Value record(const std::string& id, int status, int orders, bool withBet = true) {
    Value list = Value::array();
    for (int i = 0; i < orders; ++i) {
        list.push_back({{"odds", 1.85}, {"money", 100}, {"cost", 0}, {"orderTimeStamp", 0},
                        {"betOption", {{"id", "o1"}, {"isCorrect", false}, {"title", "左方胜"}}}});
    }
    Value entry = {{"totalEarn", 350}, {"orderList", list}};
    entry["bet"] = withBet ? Value{{"id", id}, {"name", "赤焰 vs 苍狼"}, {"status", status}, {"endTime", "1760000000"}}
                           : Value(nullptr);
    return entry;
}

// Takes the records by value so that they can be moved into the reply. Their order becomes the
// order of the cards.
Value historyReply(std::vector<Value> records) {
    Value list = Value::array();
    for (auto& r : records) list.push_back(std::move(r));
    return {{"data", {{"res", list}}}};
}

class GuessRecordTest : public BetInfoCellsTest {
protected:
    void SetUp() override {
        BetInfoCellsTest::SetUp();
        server = std::make_unique<GraphQLStandIn>();
        server->use();
        // The token sits on a shared object, so it is set for each test before a page can load.
        OVPostApiData::sharedInstance()->setEsportToken("token-42");
    }
    void TearDown() override {
        BetInfoCellsTest::TearDown();
        server.reset();
    }
    std::unique_ptr<GraphQLStandIn> server;
};


TEST_F(GuessRecordTest, CardsByStateAndPagingByRecordsReceived) {
    std::vector<Value> first;
    first.push_back(record("b1", 3, 2));   // bet, titles, two stakes, total
    first.push_back(record("b2", 4, 1));   // bet, titles, one stake, refund note
    first.push_back(record("b3", -1, 1));  // bet, titles, one stake
    first.push_back(record("b4", 2, 1));   // settling: no foot row
    first.push_back(record("b5", -1, 0));  // no stakes: still the titles
    for (int i = 0; i < 4; ++i) first.push_back(record("c" + std::to_string(i), -1, 1));
    first.push_back(record("gone", -1, 1, false));  // no bet: left out
    // Replies are queued, so each load takes the next one: the ten records go to the load on
    // showing the page, the single record to the load of the next page.
    server->queueReply("historyOfBet", historyReply(std::move(first)));
    server->queueReply("historyOfBet", historyReply({record("d1", -1, 1)}));
    auto page = New<OVEsportMyGuessVC>();
    show(page);
    ASSERT_TRUE(testenv::settle());
    // A card has its bet row, a titles row, one row per stake, and a foot row in states 3 and 4.
    // So b1 has 1 + 1 + 2 + 1 = 5 rows and b5, without stakes, has 2. Ten records give nine cards,
    // as the one without a bet is left out.
    EXPECT_EQ(rowCounts(*page->tableView()), (std::vector<std::int64_t>{5, 4, 3, 3, 2, 3, 3, 3, 3}));
    EXPECT_TRUE(page->moreFooter()) << "ten received: more may follow";
    auto titles = std::dynamic_pointer_cast<OVEsportMyGuessHeaderCell>(cellAt(*page->tableView(), 0, 1));
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->label3()->text(), "收益");
    // Row 4 is the last of the first card's five, the foot row, and shows the record's totalEarn.
    auto total = std::dynamic_pointer_cast<OVEsportMyGuessTotalCountCell>(cellAt(*page->tableView(), 0, 4));
    ASSERT_TRUE(total);
    EXPECT_EQ(total->amount()->text(), "350");

    page->loadBetRecode(false);
    ASSERT_TRUE(testenv::settle());
    const auto asked = server->documents("historyOfBet");
    ASSERT_EQ(asked.size(), 2u);
    // The offset counts the ten records received, not the nine cards shown. An offset of 9 would
    // ask for the tenth record again.
    EXPECT_NE(asked[1].find("offset:10"), std::string::npos) << "the dropped record counts: " << asked[1];
    // Nine cards from the first page and one from the second: the new page is added and does not
    // replace the old one.
    EXPECT_EQ(page->tableView()->numberOfSections(), 10);
    // One record is fewer than a full page of ten, so the end of the history is reached and the
    // footer goes.
    EXPECT_FALSE(page->moreFooter());

    // Choosing the bet row folds its card from five rows to that one row.
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath(0, 0));
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 1) << "folded";
}

TEST_F(GuessRecordTest, StakeRowClearsTheTimeOfAStakeWithoutOne) {
    auto cell = New<OVEsportMyGuessOrderCell>(UITableViewCellStyle::Default, "stake");
    auto option = makeOption("o1", "左方胜", 1.55f);
    auto timed = makeOrder(option, 3, 1, 1.55f);
    timed->orderTimeStamp = 1760000000;
    cell->setOrder(timed, makeBet(-1));
    EXPECT_FALSE(cell->label4()->text().empty());
    // 3 * 1.55 is 4.65 and the row shows 4: the fraction is cut off, not rounded to 5.
    EXPECT_EQ(cell->label3()->text(), "4");
    EXPECT_EQ(cell->moneyLabel()->text(), "x3");
    // The same cell gets a second order without a time, as happens when a table reuses a row. Each
    // label must be written again, the empty time included.
    cell->setOrder(makeOrder(option, 7, 1, 2.3f), makeBet(-1));
    EXPECT_EQ(cell->label4()->text(), "") << "a reused row shows no earlier time";
    // 7 * 2.3 is 16.1, shown as 16. The option's own odds of 1.55 would give 10, so the figure
    // comes from the order's odds.
    EXPECT_EQ(cell->label3()->text(), "16");
}

}  // namespace
