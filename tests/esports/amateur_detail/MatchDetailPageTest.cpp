// The amateur match detail page against the esports fake and a loopback news
// host: the open match's sections, the date switch and its cache, the link
// router with plain and hostile ids, a failed first load with its retry, the
// enrolment of a team and the bottom bar that follows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../tab/EsportsTabTestSupport.h"
#include "core/RunLoop.h"
#include "esports/amateur/OVESportSchoolMatchDetailBottom.h"
#include "esports/amateur/OVEsportMatchDetailCellModel.h"
#include "esports/amateur/OVEsportMatchDetailDataModel.h"
#include "esports/amateur/OVEsportMatchTimeCell.h"
#include "esports/amateur/OVEsportSchollMatchDetailVC.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchMyJoinClanModelDataRsp.h"
#include "esports/model/OVEsportTeamModel.h"
#include "forum/OVPostMainNoDataView.h"
#include "router/OVAppInnerJumpHelper.h"
#include "session/OVSession.h"
#include "support/PixelProbe.h"
#include "support/TestEnvironment.h"
#include "support/ViewShots.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

namespace {
using Row = OVEsportMatchDetailCellModel;
using esportstab::FakeLeagueNewsHost;
using esportstab::showInNavigation;

class MatchDetailPageTest : public esportstab::EsportsTabTest {
protected:
    // Only the id is filled in, so everything the tests read from the match was loaded by the
    // page. The latest window is kept in shown_.
    Ref<OVEsportSchollMatchDetailVC> open(const std::string& id) {
        auto match = New<OVEsportMatchDetailModel>();
        match->id_ = id;
        auto page = New<OVEsportSchollMatchDetailVC>();
        page->setMatchDetail(match);
        shown_ = showInNavigation(page);
        pump();
        return page;
    }
    // The number of requests whose query names `field`.
    int requestsNaming(const std::string& field) {
        // Searches the whole dumped request, so one that names the field twice still counts once.
        // Opening a page already sends requests, so tests take the count beforehand and compare
        // the difference.
        int count = 0;
        for (const auto& request : requests()) {
            if (request.dump().find(field) != std::string::npos) ++count;
        }
        return count;
    }
    // Flattens the sections into one list of row types in display order. Tests can then count rows
    // without depending on which section holds them.
    static std::vector<std::int64_t> types(const Ref<OVEsportSchollMatchDetailVC>& page) {
        std::vector<std::int64_t> out;
        for (const auto& section : page->dataModel()->dataArray()) {
            for (const auto& row : section) out.push_back(row->type);
        }
        return out;
    }
    static int countOf(const std::vector<std::int64_t>& rows, std::int64_t type) {
        return static_cast<int>(std::count(rows.begin(), rows.end(), type));
    }
    esportstab::Shown shown_;
};

// One load of the open match must fill every kind of row. The expected counts are those seeded at
// the fake, apart from the news, whose number this test sets itself.
TEST_F(MatchDetailPageTest, TheOpenSchoolMatchShowsItsDateTeamsNewsGuestsAndComments) {
    // Has to come before open(), because the page searches the channel while it loads. The 3 given
    // here is the number of news rows expected below.
    FakeLeagueNewsHost::shared().setChannel("xhcup2026", 3);
    signInApp();
    auto page = open("xh-cup");
    ASSERT_TRUE(page->matchDetail());
    EXPECT_EQ(page->matchDetail()->title, "星火校园杯");
    const auto rows = types(page);
    EXPECT_EQ(countOf(rows, Row::PlayTimes), 1);
    EXPECT_EQ(countOf(rows, Row::JoinClan), 4) << "the full first date";
    EXPECT_EQ(countOf(rows, Row::JoinPerson), 1);
    EXPECT_EQ(countOf(rows, Row::Guest), 2);
    EXPECT_EQ(countOf(rows, Row::Reward), 3);
    EXPECT_EQ(countOf(rows, Row::News), 3);
    EXPECT_EQ(countOf(rows, Row::Comment), 5) << "seven comments, the first five shown";
    EXPECT_EQ(page->dataModel()->alreadyJoinClanNum(), 4);
    EXPECT_EQ(page->bottomView()->enrollLabel()->text(), "报名参加");
    // Comparing the whole list also shows that the channel was searched exactly once.
    EXPECT_EQ(FakeLeagueNewsHost::shared().searchedChannels(), std::vector<std::string>{"xhcup2026"});
}

// Counts the team requests around two switches: a date not seen before costs one request, and
// going back to the first costs none.
TEST_F(MatchDetailPageTest, SwitchingDatesAsksOncePerDate) {
    signInApp();
    auto page = open("xh-cup");
    // Taken after opening, so the request that loaded the first date's teams is not counted.
    const int before = requestsNaming("attendUnprofessionalGameTeams");
    auto model = page->dataModel();
    const Value dates = page->matchDetail()->playTimeArray;
    ASSERT_EQ(dates.size(), 3u);

    model->setSelectedPlayTime(dates[1]);
    // Selecting the date and asking for its teams are separate steps; the request counted below
    // comes from this pair.
    page->getDayJoinClans();
    pump();
    EXPECT_EQ(requestsNaming("attendUnprofessionalGameTeams"), before + 1);
    ASSERT_TRUE(model->joinClans());
    EXPECT_EQ(model->joinClans()->size(), 1u);
    EXPECT_EQ(model->alreadyJoinClanNum(), 1);

    // Back to the first date: cached, no request.
    model->setSelectedPlayTime(dates[0]);
    // Read without pumping, so the four teams must already be at hand. The count goes from 1 back
    // to 4 along with the list, which shows that both follow the selected date.
    ASSERT_TRUE(model->joinClans());
    EXPECT_EQ(model->joinClans()->size(), 4u);
    EXPECT_EQ(model->alreadyJoinClanNum(), 4);
    EXPECT_EQ(requestsNaming("attendUnprofessionalGameTeams"), before + 1);
}

// The play-date strip marks the date whose teams the list shows, from the
// first fill on: grey titles, the chosen one orange, nothing tinted blue.
TEST_F(MatchDetailPageTest, ThePlayDateStripMarksTheListedDate) {
    signInApp();
    auto page = open("xh-cup");
    const auto& sections = page->dataModel()->dataArray();
    // The strip's row is looked up by type, so the test does not depend on the order of the
    // sections.
    std::optional<NSIndexPath> where;
    for (std::size_t s = 0; s < sections.size() && !where; ++s) {
        for (std::size_t r = 0; r < sections[s].size(); ++r) {
            if (sections[s][r]->type == Row::PlayTimes) where = NSIndexPath::indexPathForRow(r, s);
        }
    }
    ASSERT_TRUE(where);
    const Value dates = page->matchDetail()->playTimeArray;
    ASSERT_EQ(dates.size(), 3u);
    // A table hands out a cell only for a row on screen, so the row is scrolled into view and laid
    // out first. It is called again after reloadData(), since the reload may put another cell in
    // that place. The result is null when there is no such cell.
    auto stripOf = [&] {
        page->tableView()->scrollToRowAtIndexPath(*where, UITableViewScrollPosition::Top, false);
        page->tableView()->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<OVEsportMatchTimeCell>(page->tableView()->cellForRowAtIndexPath(*where));
        return cell ? cell->segmentedControl() : nullptr;
    };
    auto strip = stripOf();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->selectedSegmentIndex(), 0) << "the first date is listed first";
    writeViewShot(shown_.window, "match-detail-play-dates");
    const auto frames = strip->segmentFrames();
    ASSERT_EQ(frames.size(), 3u);
    // Drawn by itself, so the pixels are in the strip's own coordinates, as segmentFrames() is,
    // and colours elsewhere on the page cannot be counted.
    const auto image = renderedAlone(strip);
    // The titles are thin, smoothed text, so the check asks for some pixels within 40 of the
    // colour and not for a set number.
    EXPECT_GT(pixelsNear(image, frames[0], 0xef7000, 40), 0) << "the chosen date in orange";
    EXPECT_GT(pixelsNear(image, frames[1], 0x666666, 40), 0) << "the others in grey";
    EXPECT_EQ(pixelsNear(image, frames[1], 0xef7000, 40), 0);
    // Covers the strip's full bounds, so a tint on borders or between the segments would be found
    // too.
    EXPECT_EQ(pixelsNear(image, CGRect{0, 0, strip->bounds().width(), strip->bounds().height()}, 0x007aff, 40), 0)
        << "no tint";

    page->dataModel()->setSelectedPlayTime(dates[2]);
    // The model changes without a tap on the strip, so the reload is what makes the cell take up
    // the new date. Index 2 shows that the strip reads its selection from the model and does not
    // fall back to the first segment.
    page->tableView()->reloadData();
    strip = stripOf();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->selectedSegmentIndex(), 2);
}

// Tries links whose ids must be refused, then one that must open. A refusal has three signs: the
// jump returns false, no page is pushed and no match request goes out.
TEST_F(MatchDetailPageTest, LinksOpenOnlyPlainIds) {
    signInApp();
    // A bare controller as root gives a stack of one, so any pushed page shows up as a second
    // entry.
    auto root = New<UIViewController>();
    auto shown = showInNavigation(root);
    const int before = requestsNaming("unprofessionalGame(");
    // Once percent-decoded, the ids hold a quote with brackets, a backslash, a carriage return, a
    // tab, a zero byte and an emoji; the last id is empty. The first becomes a"){x}, which would
    // end a quoted query argument early. The zero byte is still written as %00 here, so it does
    // not cut the string short.
    for (const std::string link : {"app://com.wq.orvyn/match?id=a%22)%7Bx%7D", "app://com.wq.orvyn/match?id=a%5Cb",
                                   "app://com.wq.orvyn/match?id=a%0Db", "app://com.wq.orvyn/match?id=a%09b",
                                   "app://com.wq.orvyn/match?id=a%00b", "app://com.wq.orvyn/match?id=%F0%9F%98%80",
                                   "app://com.wq.orvyn/match?id="}) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(OVAppInnerJumpHelper::jumpUrlString(link, shown.navigation));
        pump(0.1);
        EXPECT_EQ(shown.navigation->viewControllers().size(), 1u);
    }
    // Checked once after the loop, so it covers all the refused links together.
    EXPECT_EQ(requestsNaming("unprofessionalGame("), before) << "a refused id sends nothing";

    // A plain id passes through the same router, which shows that the refusals above are due to
    // the ids and not to the form of the link.
    EXPECT_TRUE(OVAppInnerJumpHelper::jumpUrlString("app://com.wq.orvyn/match?id=end-cup", shown.navigation));
    pump();
    ASSERT_EQ(shown.navigation->viewControllers().size(), 2u);
    auto page = as<OVEsportSchollMatchDetailVC>(shown.navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->matchDetail()->title, "临江冬日网吧赛");
    EXPECT_EQ(page->bottomView()->enrollLabel()->text(), "报名结束");
}

TEST_F(MatchDetailPageTest, AFailedFirstLoadSaysSoAndRetries) {
    signInApp();
    // Broken after signing in but before opening, so that the sign-in succeeds and the page's
    // first load is what fails.
    breakEsportsEndpoint();
    auto page = open("xh-cup");
    ASSERT_TRUE(page->failedView());
    // Whether the view has a superview tells if it is on screen; the view object itself can
    // outlive its removal.
    EXPECT_TRUE(page->failedView()->superview());
    // The endpoint must be back before the tap, or the retry would fail like the first load.
    restoreEsportsEndpoint();
    page->failedView()->tapLoadPostMain();
    pump();
    EXPECT_FALSE(page->failedView()->superview());
    EXPECT_EQ(page->matchDetail()->title, "星火校园杯");
}

// Enrols a team on a date with room and checks the three places that must agree afterwards: the
// model, the bottom bar and the list.
TEST_F(MatchDetailPageTest, EnrollingTheDemoTeamShowsItAsMine) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", "open-10006"}, {"nickname", "云岚"}, {"url", ""}});
    ASSERT_TRUE(signIn(10006, "云岚"));
    auto page = open("xh-cup");
    EXPECT_FALSE(page->dataModel()->hasMyTeam());
    // The first date is full; the second has room.
    page->dataModel()->setSelectedPlayTime(page->matchDetail()->playTimeArray[1]);
    page->enrollMatchWithTeamId("team-yunlan");
    pump();
    ASSERT_TRUE(page->dataModel()->hasMyTeam());
    EXPECT_EQ(page->dataModel()->myJoinClan()->team->teamId, "team-yunlan");
    EXPECT_EQ(page->bottomView()->enrollLabel()->text(), "已报名");
    // Exactly one row, so the player's team is neither missing nor listed twice after the reload.
    EXPECT_EQ(countOf(types(page), Row::MyClan), 1);

    // The same team again: the server refuses; the page keeps its state.
    page->enrollMatchWithTeamId("team-yunlan");
    // Lets the refusal come in before the label is read; otherwise the check would pass on the old
    // state alone.
    pump();
    EXPECT_EQ(page->bottomView()->enrollLabel()->text(), "已报名");
}

}  // namespace
