// The finder's list and map pages against the esports fake (and, for
// replies held back, a loopback server of the test's own): filters, paging,
// replies for an older filter dropped, the sub-list of a national match, and
// the map's pins, centring, selection and locate button on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/EsportsFakeTest.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/analytics/AnalyticsClient.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "device/map/MKAnnotationView.h"
#include "device/map/MKMapView.h"
#include "esports/amateur/OVEsportFoundMatchFilterView.h"
#include "esports/amateur/OVEsportFoundMatchList.h"
#include "esports/amateur/OVEsportFoundMatchMap.h"
#include "esports/amateur/OVEsportFoundMatchVC.h"
#include "esports/amateur/OVEsportMatchFoundHeaderView.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/schedule/OVMatchMapAnnotation.h"
#include "esports/schedule/OVMatchMapInfoPopView.h"
#include "list/OVMoreFooter.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

// Holds the test's references to the window and its navigation stack. Tests keep the result in a
// local even where they read nothing from it, so the screen stays up.
struct Shown {
    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
};

// Puts the page at the root of a navigation controller in a key window, lays it out and runs what
// is already due. The clock does not move here, so replies and animations still need pump() or
// advance(). Set a list's filters before this call, because showing it starts the first load.
Shown show(const Ref<UIViewController>& root) {
    Shown shown;
    shown.navigation = New<UINavigationController>(root);
    shown.window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    shown.window->setRootViewController(shown.navigation);
    shown.window->makeKeyAndVisible();
    shown.window->layoutIfNeeded();
    RunLoop::main().runDue();
    return shown;
}

// Ids in row order, so that one comparison with an expected vector checks the rows, their number
// and their order.
std::vector<std::string> idsOf(const std::vector<Ref<OVEsportMatchDetailModel>>& matches) {
    std::vector<std::string> ids;
    for (const auto& m : matches) ids.push_back(m->id_);
    return ids;
}

// Adds to the esports fake a way to turn the endpoint to a server of the test's own. The settings
// are shared by the process, so the old address has to be back before the next test.
class FinderPagesTest : public esportstest::EsportsFakeTest {
protected:
    void TearDown() override {
        // The address goes back first: the test's own server was a local of the test body and is
        // gone by now, so anything settle() still starts must not be sent there.
        restoreEndpoint();
        testenv::settle();
        esportstest::EsportsFakeTest::TearDown();
    }
    // Three rounds of settling and half a second of virtual time, 1.5 seconds in all, so that a
    // step set off by an earlier one can finish too. The last settle() picks up what the final
    // advance started.
    void pump() {
        for (int i = 0; i < 3; ++i) {
            testenv::settle();
            RunLoop::main().advance(0.5);
        }
        testenv::settle();
    }
    // A value of -1 leaves that filter open: listFor("c-lanzhou") asks for the whole city,
    // listFor("c-lanzhou", 2) for type 2 alone.
    Ref<OVEsportFoundMatchList> listFor(const std::string& city, std::int64_t type = -1, std::int64_t statu = -1) {
        auto list = New<OVEsportFoundMatchList>();
        list->setCityId(city);
        list->setType(type);
        list->setStatu(statu);
        return list;
    }
    // The esports endpoint at the test's own server.
    void pointEndpointAt(const std::string& url) {
        // Read before the loop overwrites it. Call this once per test: a second call before
        // restoreEndpoint() would save the test server's address as the old one.
        savedUrl_ = DeploymentSettings::shared().string("kEsportApiUrl");
        // Environments -1 to 3 all get the address, so it does not matter which of them is
        // current. The reset of OVAppConstant has to follow the writes.
        for (int env = -1; env <= 3; ++env) DeploymentSettings::shared().setString(env, "kEsportApiUrl", url);
        OVAppConstant::sharedInstance().reset();
    }
    void restoreEndpoint() {
        // TearDown() calls this after each test; an empty saved address means that the endpoint
        // was left alone.
        if (savedUrl_.empty()) return;
        for (int env = -1; env <= 3; ++env) DeploymentSettings::shared().setString(env, "kEsportApiUrl", savedUrl_);
        OVAppConstant::sharedInstance().reset();
        savedUrl_.clear();
    }
    std::string savedUrl_;
};

TEST_F(FinderPagesTest, TheCityListPagesAndFollowsTheFilters) {
    auto list = listFor("c-lanzhou");
    const auto shown = show(list);
    pump();
    // 25 matches in the city: a full first page installs the load-more footer.
    ASSERT_EQ(list->matchArray().size(), 20u);
    EXPECT_TRUE(list->refreshControls().footer());
    EXPECT_FALSE(list->refreshControls().isRefreshing());
    // False asks for the next page instead of starting over. Its rows join the 20 already there,
    // and as the 5 that are left do not fill a page, the footer goes.
    list->loadDataIsRefresh(false);
    pump();
    EXPECT_GT(list->matchArray().size(), 20u);
    EXPECT_FALSE(list->refreshControls().footer()) << "a short page removes the footer";
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), static_cast<NSInteger>(list->matchArray().size()));

    struct Case {
        std::int64_t type;
        std::int64_t statu;
    };
    for (const Case& c : {Case{2, -1}, Case{3, -1}, Case{-1, 3}, Case{-1, 1}, Case{3, 1}}) {
        list->setType(c.type);
        list->setStatu(c.statu);
        // The setters come first; this call then starts a load with both values. It empties the
        // rows before it returns, which the next check sees without any pumping.
        list->cityOrTypeOrStatuChanged();
        EXPECT_TRUE(list->matchArray().empty()) << "emptied before the new page";
        pump();
        // Without this the loop below would pass on an empty page without checking a single row.
        ASSERT_FALSE(list->matchArray().empty()) << c.type << "," << c.statu;
        for (const auto& m : list->matchArray()) {
            if (c.type != -1) {
                EXPECT_EQ(m->type, c.type) << m->id_;
            }
            if (c.statu != -1) {
                EXPECT_EQ(m->state, c.statu) << m->id_;
            }
        }
    }
}

TEST_F(FinderPagesTest, WithoutACityNothingIsAskedAndTheNoticeShows) {
    auto list = listFor("");
    const auto shown = show(list);
    pump();
    EXPECT_TRUE(list->matchArray().empty());
    EXPECT_FALSE(list->refreshControls().isRefreshing());
    EXPECT_EQ(list->tableView()->backgroundView(), list->noneDataView());
    EXPECT_EQ(list->noneDataView()->tip1()->text(), OVEsportFoundMatchList::kNoMatchText);
    // An empty reply could bring up the notice as well; the request count shows that the page
    // stopped before asking.
    EXPECT_EQ(requests().size(), 0u);
}

TEST_F(FinderPagesTest, ARowWithoutAPlaceOpensItsSubListAndTheSubListOpensDetails) {
    auto list = listFor("c-lanzhou", 2);
    const auto shown = show(list);
    pump();
    // am1, the national school match, has no place of its own.
    const auto& rows = list->matchArray();
    const auto national = std::find_if(rows.begin(), rows.end(), [](const auto& m) { return m->id_ == "am1"; });
    ASSERT_NE(national, rows.end()) << ::testing::PrintToString(idsOf(rows));
    // The match's offset in matchArray() serves as its row number, so the list must not reload
    // between the search and this call.
    list->tableViewDidSelectRowAtIndexPath(*list->tableView(),
                                           NSIndexPath::indexPathForRow(national - rows.begin(), 0));
    pump();
    // The sub-list is the same class as the list it came from; a screen of another kind would give
    // null and stop the test here.
    auto sub = std::dynamic_pointer_cast<OVEsportFoundMatchList>(shown.navigation->topViewController());
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->isSubList());
    EXPECT_EQ(sub->title(), "全国高校电竞挑战赛");
    EXPECT_EQ(idsOf(sub->matchArray()), std::vector<std::string>{"am2"});
    sub->tableViewDidSelectRowAtIndexPath(*sub->tableView(), NSIndexPath::indexPathForRow(0, 0));
    pump();
    EXPECT_NE(shown.navigation->topViewController(), sub) << "the detail screen is pushed";
    EXPECT_TRUE(shown.navigation->topViewController()->hidesBottomBarWhenPushed());
}

TEST_F(FinderPagesTest, AReplyForAnOlderFilterIsDropped) {
    testsupport::HttpTestServer server;
    auto page = [](const std::string& id, const std::string& title) {
        const Value match{{"id", id}, {"title", title}, {"state", 1}, {"type", 3}, {"isTop", false}};
        return Value{{"data", {{"unprofessionalGames", Value::array({match})}}}}.dump();
    };
    server.handle("POST", "/api/graphql", [&](const testsupport::RecordedRequest& request) {
        // The city id in the request body tells the two requests apart, whichever arrives first.
        // The same flag goes into the reply as its hold mark, so just the old city's answer stays
        // at the server until release().
        const bool old = request.body.find("city-old") != std::string::npos;
        return testsupport::CannedReply{200, "application/json", old ? page("m-old", "旧城赛事") : page("m-new", "新城赛事"),
                                        old, {}};
    });
    server.waitUntilServing();
    pointEndpointAt(server.url("/api/graphql"));

    auto list = listFor("city-old");
    const auto shown = show(list);
    // The old request must have reached the server before the filter changes. Otherwise there
    // would be no late reply to drop, and the test would pass without testing anything.
    ASSERT_TRUE(testenv::waitFor([&] { return server.heldCount() == 1; }));
    // The city changes while the old city's reply is still held at the server.
    list->setCityId("city-new");
    list->cityOrTypeOrStatuChanged();
    pump();
    EXPECT_EQ(idsOf(list->matchArray()), std::vector<std::string>{"m-new"});
    // Now the older reply comes last. The pump() after it matters: checked at once, the rows would
    // be right merely because the reply had not arrived yet.
    server.release();
    pump();
    EXPECT_EQ(idsOf(list->matchArray()), std::vector<std::string>{"m-new"}) << "the late old reply is dropped";
    EXPECT_FALSE(list->refreshControls().isRefreshing());
}

TEST_F(FinderPagesTest, AFailedRefreshKeepsTheRowsAndAFailedFirstLoadShowsTheNotice) {
    testsupport::HttpTestServer server;
    server.reply("POST", "/api/graphql", {500, "text/plain", "down", false, {}});
    server.waitUntilServing();
    auto list = listFor("city-any");
    // One row stands in the list before it is shown, so its first load acts as a refresh over
    // existing rows.
    list->showMatchs({New<OVEsportMatchDetailModel>()});
    pointEndpointAt(server.url("/api/graphql"));
    const auto shown = show(list);
    pump();
    EXPECT_EQ(list->matchArray().size(), 1u) << "a failed refresh keeps the rows";
    EXPECT_EQ(list->tableView()->backgroundView(), nullptr);
    // A filter change empties the list first, so the same 500 now finds no rows to keep and the
    // notice appears.
    list->cityOrTypeOrStatuChanged();
    pump();
    EXPECT_TRUE(list->matchArray().empty());
    EXPECT_EQ(list->tableView()->backgroundView(), list->noneDataView());
}

// ---- the map page ----

Ref<OVEsportMatchDetailModel> placed(const std::string& id, const Value& latitude, const Value& longitude,
                                     std::int64_t type = 3) {
    // The id doubles as the title, so a test can recognise a match by the panel's text.
    // Coordinates are Values so that numbers, text and null can all be passed.
    auto m = New<OVEsportMatchDetailModel>();
    m->id_ = id;
    m->title = id;
    m->type = type;
    m->placeBelong = Value{{"address", "临江市"}, {"latitude", latitude}, {"longitude", longitude}};
    return m;
}

class FinderMapTest : public FinderPagesTest {
protected:
    void SetUp() override {
        FinderPagesTest::SetUp();
        // A fix left over from an earlier test would let the locate button move the map at its
        // first press.
        CLLocationManager::resetForTesting();
    }
    void TearDown() override {
        CLLocationManager::resetForTesting();
        FinderPagesTest::TearDown();
    }
    // Keeps the match pins alone, in the map's own order, which the tests count on when they take
    // the first and the second pin.
    std::vector<Ref<OVMatchMapAnnotation>> pins(const Ref<OVEsportFoundMatchMap>& map) {
        std::vector<Ref<OVMatchMapAnnotation>> found;
        for (const auto& a : map->mapView()->annotations()) {
            if (auto pin = std::dynamic_pointer_cast<OVMatchMapAnnotation>(a)) found.push_back(pin);
        }
        return found;
    }
};

TEST_F(FinderMapTest, PinsForMatchesWithAPositionAndTheMapCentresOnTheFirstOfThem) {
    auto map = New<OVEsportFoundMatchMap>();
    const auto shown = show(map);
    pump();
    // No city: the notice, no request.
    EXPECT_FALSE(map->noneDataView()->isHidden());
    EXPECT_EQ(requests().size(), 0u);
    const auto before = map->mapView()->region();
    // The first match has no usable position, so centring has to skip it and take text-place,
    // whose coordinates are text.
    map->showMatchs({placed("origin", 0, 0), placed("text-place", "28.2269", "112.9405", 2),
                     placed("equator", 0, 112.95), placed("null-place", Value(), Value())});
    // (0, 0) and null get no pin; one coordinate 0 still does.
    const auto shownPins = pins(map);
    ASSERT_EQ(shownPins.size(), 2u);
    EXPECT_EQ(shownPins[0]->matchModel()->id_, "text-place");
    EXPECT_DOUBLE_EQ(shownPins[0]->coordinate().latitude, 28.2269);
    EXPECT_EQ(shownPins[1]->matchModel()->id_, "equator");
    EXPECT_DOUBLE_EQ(before.center.latitude, map->mapView()->region().center.latitude) << "the move is animated";
    RunLoop::main().advance(1);
    // Centred on the first match with a position, 5 km across.
    EXPECT_DOUBLE_EQ(map->mapView()->region().center.latitude, 28.2269);
    EXPECT_DOUBLE_EQ(map->mapView()->region().center.longitude, 112.9405);
    // 5000 metres over about 111195 metres per degree of latitude is roughly 0.045 degrees; the
    // tolerance of 1e-4 degrees is about 11 metres.
    EXPECT_NEAR(map->mapView()->region().span.latitudeDelta, 5000 / 111195.0, 1e-4);
    // Matches that all lack positions leave the region as it is.
    map->showMatchs({placed("origin", 0, 0)});
    // Time passes here too, or an unwanted animated move would still be under way and go unseen.
    RunLoop::main().advance(1);
    EXPECT_TRUE(pins(map).empty());
    EXPECT_DOUBLE_EQ(map->mapView()->region().center.latitude, 28.2269);
}

// A coordinate the server sends as text is read whole; an unreadable or
// out-of-range one is no coordinate (0), like a missing one.
TEST(FinderMapCoordinates, TextCoordinatesAreReadWholeAndWithinTheirRange) {
    struct Case {
        Value latitude;
        double expected;
    };
    // The first four are read, the rest come out as 0. "1e1" gives 10, while "28.2269abc" is
    // refused whole and not cut to 28.2269, and a leading blank or plus sign is refused as well.
    // The long negative number is readable but far below -90, and "1e400" is too large for a
    // double. "90.5" and -91.0 show that the range holds for text and for numbers.
    const Case cases[] = {
        {"28.2269", 28.2269},
        {"-90", -90},
        {"1e1", 10},
        {28.2269, 28.2269},
        {"28.2269abc", 0},
        {"", 0},
        {" 28.2", 0},
        {"+28.2", 0},
        {"nan", 0},
        {"inf", 0},
        {"-99999999999999999999", 0},
        {"1e400", 0},
        {"90.5", 0},
        {-91.0, 0},
        {Value(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latitude.dump());
        // The longitude is good text in every case, so checking it shows that a bad latitude does
        // not spoil its partner.
        const auto place = OVEsportFoundMatchMap::coordinateOfMatch(*placed("m", c.latitude, "112.9405"));
        EXPECT_EQ(place.latitude, c.expected);
        EXPECT_EQ(place.longitude, 112.9405);
    }
    // The longitude's range is twice the latitude's.
    EXPECT_EQ(OVEsportFoundMatchMap::coordinateOfMatch(*placed("m", 0, "-180")).longitude, -180);
    EXPECT_EQ(OVEsportFoundMatchMap::coordinateOfMatch(*placed("m", 0, "180.5")).longitude, 0);
}

TEST_F(FinderMapTest, SelectingPinsTurnsThemBlueAndShowsThePanel) {
    auto map = New<OVEsportFoundMatchMap>();
    const auto shown = show(map);
    map->showMatchs({placed("school", 28.2269, 112.9405, 2), placed("city", 28.2347, 112.9512, 3)});
    RunLoop::main().advance(1);
    shown.window->layoutIfNeeded();
    const auto list = pins(map);
    ASSERT_EQ(list.size(), 2u);
    // Both views are fetched once and kept, because the later checks expect these same views to
    // change their pictures.
    const auto school = map->mapView()->viewForAnnotation(list[0]);
    const auto city = map->mapView()->viewForAnnotation(list[1]);
    EXPECT_EQ(school->reuseIdentifier(), OVEsportFoundMatchMap::kAnnotationReuseIdentifier);
    EXPECT_NE(school->image()->name().find("match_annotation_bg_school.png"), std::string::npos);
    map->mapView()->selectAnnotation(list[0], true);
    EXPECT_NE(school->image()->name().find("match_annotation_bg_blue.png"), std::string::npos);
    EXPECT_FALSE(map->matchInfoView()->isHidden());
    EXPECT_EQ(map->matchInfoView()->titleLabel()->text(), "school");
    // The first pin is still selected here. Selecting the second has to give the first its own
    // picture back and leave the panel open with the new title.
    map->mapView()->selectAnnotation(list[1], true);
    EXPECT_NE(school->image()->name().find("match_annotation_bg_school.png"), std::string::npos);
    EXPECT_NE(city->image()->name().find("match_annotation_bg_blue.png"), std::string::npos);
    EXPECT_EQ(map->matchInfoView()->titleLabel()->text(), "city");
    map->mapView()->deselectAnnotation(list[1], true);
    EXPECT_TRUE(map->matchInfoView()->isHidden());
    EXPECT_NE(city->image()->name().find("match_annotation_bg_city.png"), std::string::npos);
    // The panel's detail button opens the match on the navigation stack.
    map->mapView()->selectAnnotation(list[1], true);
    map->matchInfoView()->detailClick();
    RunLoop::main().advance(1);
    EXPECT_NE(shown.navigation->topViewController(), map);
}

TEST_F(FinderMapTest, TheLocateButtonWaitsForAFix) {
    auto map = New<OVEsportFoundMatchMap>();
    const auto shown = show(map);
    // A region far from the fix delivered below, so that a move shows in the latitude.
    map->mapView()->setRegion(MKCoordinateRegion{{10, 10}, {1, 1}});
    // Without a city the notice lies over the map: the button is pressed as its action.
    const auto press = [&] { map->locButton()->sendActionsForControlEvents(UIControlEventTouchUpInside); };
    press();
    RunLoop::main().advance(1);
    EXPECT_DOUBLE_EQ(map->mapView()->region().center.latitude, 10) << "no fix yet: nothing moves";
    EXPECT_GE(CLLocationManager::deliverLocations({New<CLLocation>(28.2281, 112.9412)}), 1);
    RunLoop::main().advance(0.1);
    // The fix is now stored, but the test looks for the map to move after the next press.
    EXPECT_DOUBLE_EQ(map->location().latitude, 28.2281);
    press();
    RunLoop::main().advance(1);
    EXPECT_DOUBLE_EQ(map->mapView()->region().center.latitude, 28.2281);
    EXPECT_DOUBLE_EQ(map->mapView()->region().center.longitude, 112.9412);
}

TEST_F(FinderMapTest, TheFinderHandsEveryFilterToBothPagesAndLogsEachDropDownsOwnEvent) {
    auto finder = New<OVEsportFoundMatchVC>();
    const auto shown = show(finder);
    pump();
    EXPECT_FALSE(finder->isShowingMap());
    // Both pages exist and have loaded their views from the start.
    EXPECT_TRUE(finder->mapVC()->isViewLoaded());
    EXPECT_TRUE(finder->listVC()->isViewLoaded());
    // The type codes jump from -1 to 2, so they are checked pair by pair. The state code is the
    // index less one: option 0 gives -1, no filter, and option 5 gives 4.
    for (const auto& [index, code] : std::vector<std::pair<int, int>>{{0, -1}, {1, 2}, {2, 3}}) {
        EXPECT_EQ(OVEsportFoundMatchVC::typeCodeForIndex(index), code);
    }
    for (int index = 0; index <= 5; ++index) EXPECT_EQ(OVEsportFoundMatchVC::statuCodeForIndex(index), index - 1);
    // Each drop-down logs the event named after its own filter.
    AnalyticsClient::shared()->clearCalls();
    finder->headerView()->firstBtnTap();
    EXPECT_EQ(AnalyticsClient::shared()->eventIds(), std::vector<std::string>{"event_esport_match_whole_type"});
    EXPECT_FALSE(finder->typeFilterView()->isHidden());
    // Option 1 stands for type code 2. Choosing it closes the drop-down, releases the header
    // button and reaches both pages, the map as well as the list on show.
    finder->typeFilterView()->click(*finder->typeFilterView()->optionButton(1));
    EXPECT_TRUE(finder->typeFilterView()->isHidden());
    EXPECT_FALSE(finder->headerView()->firstBtn()->isSelected());
    EXPECT_EQ(finder->type(), 2);
    EXPECT_EQ(finder->listVC()->type(), 2);
    EXPECT_EQ(finder->mapVC()->type(), 2);
    AnalyticsClient::shared()->clearCalls();
    finder->headerView()->secondBtnTap();
    EXPECT_EQ(AnalyticsClient::shared()->eventIds(), std::vector<std::string>{"event_esport_match_whole_state"});
    finder->statuFilterView()->click(*finder->statuFilterView()->optionButton(5));
    EXPECT_EQ(finder->statu(), 4);
    EXPECT_EQ(finder->mapVC()->statu(), 4);
    // The switch closes an open drop-down first.
    finder->headerView()->firstBtnTap();
    finder->headerView()->statuBtnTap();
    EXPECT_TRUE(finder->isShowingMap());
    EXPECT_TRUE(finder->typeFilterView()->isHidden());
    EXPECT_FALSE(finder->headerView()->firstBtn()->isSelected());
    // Just the page on show is a child of the finder. The other has no parent but is kept, so it
    // can still take filters.
    EXPECT_EQ(finder->mapVC()->parentViewController(), finder);
    EXPECT_EQ(finder->listVC()->parentViewController(), nullptr);
}

}  // namespace
