// The enrolled teams page against the esports fake: the play-date strip with
// the page's date selected, the rows and count of each date as the strip
// switches, and a failed load that ends on the empty state.
#include <gtest/gtest.h>

#include <string>

#include "../tab/EsportsTabTestSupport.h"
#include "core/RunLoop.h"
#include "esports/amateur/OVEsportMatchEnjionNumCell.h"
#include "esports/amateur/OVEsportMatchJoinClanVC.h"
#include "esports/amateur/OVEsportMatchTimeCell.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {
// The three play dates of the open school match; the first is full.
const Value kSchoolCupDates = Value::parse(R"([{"playTime": "2026-12-26", "todayTeamsNumber": 4},
                                      {"playTime": "2026-12-27", "todayTeamsNumber": "8"},
                                      {"playTime": "2027-01-03", "todayTeamsNumber": 8}])");

class MatchJoinClanPageTest : public esportstab::EsportsTabTest {
protected:
    // The school match's play dates and teams as seeded (the seasons stand
    // as at this clock on any other, their dates moved).
    void SetUp() override {
        RunLoop::main().resetForTesting(testsupport::EsportsFake::kDemoLeagueClock);
        esportstab::EsportsTabTest::SetUp();
    }
    Ref<OVEsportMatchJoinClanVC> open(std::size_t dateIndex) {
        auto page = New<OVEsportMatchJoinClanVC>();
        page->setMatchId("xh-cup");
        page->setTimeArray(kSchoolCupDates);
        page->setSelectedPlayTime(kSchoolCupDates[dateIndex]);
        shown_ = esportstab::showInNavigation(page);
        pump();
        return page;
    }
    static NSInteger rows(const Ref<OVEsportMatchJoinClanVC>& page) {
        return page->tableView()->numberOfRowsInSection(0);
    }
    static std::string count(const Ref<OVEsportMatchJoinClanVC>& page) {
        auto text = page->joinNumCell()->numLabel()->attributedText();
        return text ? text->string() : page->joinNumCell()->numLabel()->text();
    }
    static bool showsEmptyState(const Ref<OVEsportMatchJoinClanVC>& page) {
        return page->tableView()->backgroundView() == page->noneDataView();
    }
    esportstab::Shown shown_;
};

TEST_F(MatchJoinClanPageTest, TheStripSwitchesDatesAndEachDateShowsItsTeams) {
    signInApp();
    auto page = open(1);
    auto control = page->timeCell()->segmentedControl();
    ASSERT_EQ(control->numberOfSegments(), 3u);
    EXPECT_EQ(control->titleForSegmentAtIndex(2), "2027-01-03");
    EXPECT_EQ(control->selectedSegmentIndex(), 1) << "the page's date is selected when it appears";
    EXPECT_EQ(rows(page), 1);
    EXPECT_EQ(count(page), "1/8");
    EXPECT_FALSE(showsEmptyState(page));

    struct Case {
        const char* date;
        NSInteger rows;
        const char* count;
        bool empty;
    };
    UITestDriver driver(shown_.window);
    for (const auto& c : {Case{"2026-12-26", 4, "4/4", false}, Case{"2027-01-03", 0, "0/8", true},
                          Case{"2026-12-27", 1, "1/8", false}}) {
        SCOPED_TRACE(c.date);
        const auto point = driver.textPoint(*control, c.date);
        ASSERT_TRUE(point);
        ASSERT_TRUE(driver.tapPoint(*point));
        pump();
        EXPECT_EQ(page->selectedPlayTime()["playTime"], c.date);
        EXPECT_EQ(rows(page), c.rows);
        EXPECT_EQ(page->alreadyJoinClanNum(), c.rows);
        EXPECT_EQ(count(page), c.count);
        EXPECT_EQ(showsEmptyState(page), c.empty);
    }
}

TEST_F(MatchJoinClanPageTest, AFailedLoadEndsOnTheEmptyState) {
    signInApp();
    breakEsportsEndpoint();
    auto page = open(0);
    EXPECT_EQ(rows(page), 0);
    EXPECT_EQ(page->alreadyJoinClanNum(), 0);
    EXPECT_TRUE(showsEmptyState(page));
    EXPECT_EQ(page->noneDataView()->tip1()->text(), "暂时没战队哦~");

    // Back on line, a pull reloads the date.
    restoreEsportsEndpoint();
    page->getDayJoinClans(true);
    pump();
    EXPECT_EQ(rows(page), 4);
    EXPECT_FALSE(showsEmptyState(page));
}

}  // namespace
