// The nearby internet bars against the esports fake: pages of ten nearest
// first, a city change racing a load-more, no city at all, the rows' texts
// (fees, distances at 1234, 100000 and 100001 m, the match badge), and the
// bar's detail page with its two tabs and its share picture.
#include <gtest/gtest.h>

#include <cmath>

#include "DiscoveryTestSupport.h"
#include "container/OVSegmentPageViewController.h"
#include "support/PixelProbe.h"
#include "6_util/OVLocateTool.h"
#include "core/RunLoop.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "esports/discovery/OVEsportNearbyNetBarVC.h"
#include "esports/discovery/OVNetBarCell.h"
#include "esports/discovery/OVNetBarDetailVC.h"
#include "esports/discovery/OVNetBarHeaderView.h"
#include "esports/model/OVEsportNetBarModel.h"
#include "list/OVMoreFooter.h"
#include "support/TestEnvironment.h"
#include "esports/discovery/OVNetBarBasicInfoVC.h"
#include "esports/discovery/OVNetBarGamesVC.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "widgets/OVPersonalNoneReplyView.h"

namespace {

using discoverytest::DiscoveryTest;

// The device at the centre of 临江 (WGS-84; the tool keeps it in GCJ-02).
void locateAtTheDemoCentre() {
    // The tool is created and the loop drained before the fix is delivered, so that it is in place
    // when the location arrives. The second drain finishes the handling, which lets a caller read
    // the tool's location as soon as this helper returns.
    OVLocateTool::instance();
    RunLoop::main().runDue();
    // Arguments follow CoreLocation's order: altitude 0, horizontal accuracy 10 m, then negative
    // values that mark vertical accuracy, course and speed as invalid.
    CLLocationManager::deliverLocations(
        {New<CLLocation>(CLLocationCoordinate2D{28.2, 112.94}, 0, 10, -1, -1, -1, NSDate::now())});
    RunLoop::main().runDue();
}

// Opens the page on a chosen city and reads its rows back as plain names, so that whole lists can
// be compared in one expectation.
class NearbyNetBarsTest : public DiscoveryTest {
protected:
    std::vector<std::string> names(const Ref<OVEsportNearbyNetBarVC>& page) {
        std::vector<std::string> shown;
        for (std::size_t row = 0; row < page->dataArray().size(); ++row) shown.push_back(page->barAt(row)->name);
        return shown;
    }
    // The city is picked before the page exists, so the first load already runs with it. The id
    // doubles as the city's name here. Tests that change the city under an open page call pickCity
    // themselves with true as the last argument.
    Ref<OVEsportNearbyNetBarVC> openWithCity(const std::string& cityId) {
        pickCity(cityId, cityId, false);
        auto page = New<OVEsportNearbyNetBarVC>();
        show(page);
        pump();
        return page;
    }
};

TEST_F(NearbyNetBarsTest, WithoutACityNothingIsAskedAndTheEmptyStateAsksForOne) {
    auto page = openWithCity("");
    EXPECT_TRUE(fakeRequestsFor("places").empty());
    EXPECT_TRUE(page->dataArray().empty());
    EXPECT_EQ(page->tableView()->backgroundView(), page->noneDataView());
    EXPECT_EQ(page->noneDataView()->tip1()->text(), OVEsportNearbyNetBarVC::kNoCityTip);
    // Choosing one loads its bars.
    pickCity("city02", "云梦", true);
    pump();
    // The open page has to react to the new choice by itself, since nothing here calls a load
    // method.
    EXPECT_EQ(names(page), (std::vector<std::string>{"云梦网咖"}));
    // The tip already has its no-bars wording although a bar is listed. The empty view is merely
    // detached from the table, so its text is ready should a later load bring nothing.
    EXPECT_EQ(page->noneDataView()->tip1()->text(), OVEsportNearbyNetBarVC::kNoBarsTip);
    EXPECT_EQ(page->tableView()->backgroundView(), nullptr);
}

// The fake holds 26 bars for this city, so offsets 0, 10 and 20 bring 10, 10 and 6 rows. The
// footer stays while pages are full and goes with the short one.
TEST_F(NearbyNetBarsTest, PagesOfTenComeNearestFirstAndLoadMoreAsksFromTheCount) {
    locateAtTheDemoCentre();
    auto page = openWithCity("city01");
    ASSERT_EQ(page->dataArray().size(), 10u);
    EXPECT_EQ(page->barAt(0)->name, "星河电竞馆");
    EXPECT_EQ(page->barAt(1)->name, "蓝鲸网咖");
    ASSERT_TRUE(page->moreFooter()) << "a full page installs the load-more footer";
    const auto first = fakeRequestsFor("places");
    // Exactly one request: showing the page must not load the first page twice.
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["city"], "city01");
    EXPECT_EQ(first[0]["isInternetBar"], true);
    EXPECT_EQ(first[0]["offset"], 0);
    EXPECT_EQ(first[0]["limit"], 10);

    page->loadMoreNetBarsWithCityId("city01");
    pump();
    ASSERT_EQ(page->dataArray().size(), 20u);
    // The offset is the number of rows already held, 10 here and 20 for the next call, so no bar
    // is skipped or repeated.
    EXPECT_EQ(fakeRequestsFor("places").back()["offset"], 10);
    page->loadMoreNetBarsWithCityId("city01");
    pump();
    // 12 new bars and 14 older ones: the third page has six.
    EXPECT_EQ(page->dataArray().size(), 26u);
    EXPECT_FALSE(page->moreFooter()) << "a short page removes it";
    EXPECT_EQ(fakeRequestsFor("places").back()["offset"], 20);
    // Farther bars come later: distances never shrink down the list.
    const auto fix = OVLocateTool::instance()->location();
    // A missing fix would leave nothing to measure from, so the test stops here instead of
    // dereferencing null below.
    ASSERT_TRUE(fix);
    double last = 0;
    for (std::size_t row = 0; row < page->dataArray().size(); ++row) {
        const auto& location = page->barAt(row)->location;
        // A bar's location is a pair with latitude first and longitude second.
        const double metres =
            fix->distanceFromLocation(CLLocation(location[0].get<double>(), location[1].get<double>()));
        // One metre of slack absorbs small differences between this distance and the one behind
        // the fake's order. After a row at 500 m, one at 499.5 m passes and one at 498 m fails.
        EXPECT_GE(metres + 1, last) << page->barAt(row)->name;
        last = metres;
    }
}

TEST_F(NearbyNetBarsTest, ACityChangeDropsTheOldLoadMoreAndItsLateReply) {
    locateAtTheDemoCentre();
    auto page = openWithCity("city01");
    ASSERT_EQ(page->dataArray().size(), 10u);
    // The load-more of 临江 goes out; before its reply is handled the city
    // becomes 北原, whose first page goes out too.
    page->loadMoreNetBarsWithCityId("city01");
    // No pump runs between the load-more and this change, so the reply of the old city is still
    // unhandled when the new city takes over.
    pickCity("city03", "北原", true);
    // Checked before pumping: the footer must go with the change itself, not with the new city's
    // reply, or a scroll in between could ask for another page of the old city.
    EXPECT_FALSE(page->moreFooter()) << "the old city's next page is gone at once";
    pump();
    // A single name proves that the late rows were dropped. Had they been appended, bars of the
    // first city would follow or precede this one.
    EXPECT_EQ(names(page), (std::vector<std::string>{"北原网吧"}));
    EXPECT_EQ(page->cityId(), "city03");
    EXPECT_FALSE(page->moreFooter());
    const auto asked = fakeRequestsFor("places");
    // First page, load-more, then the new first page. The middle entry shows that the load-more
    // really went out, so it is its reply that was ignored. The last one starts again at offset 0
    // although ten rows were held before.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1]["city"], "city01");
    EXPECT_EQ(asked[2]["city"], "city03");
    EXPECT_EQ(asked[2]["offset"], 0);
}

TEST_F(NearbyNetBarsTest, RowsShowFeeAddressDistanceAndTheMatchBadge) {
    locateAtTheDemoCentre();
    auto page = openWithCity("city01");
    ASSERT_GE(page->dataArray().size(), 6u);
    // The cast gives null for a missing cell or one of another class, so each caller asserts the
    // result before using it.
    auto cellAt = [&](std::size_t row) {
        return std::dynamic_pointer_cast<OVNetBarCell>(
            page->tableView()->cellForRowAtIndexPath(NSIndexPath(0, static_cast<NSInteger>(row))));
    };
    auto first = cellAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->barNameLabel()->text(), "星河电竞馆");
    EXPECT_EQ(first->barPriceLabel()->text(), "12 - 20元/小时");
    EXPECT_EQ(first->barLocateLabel()->text(), page->barAt(0)->address);
    // rfind with position 0 tests for a prefix. The number after it depends on the converted fix
    // and is left open. The far text has a space after the slash and would not match.
    EXPECT_EQ(first->distanceLabel()->text().rfind("/距离", 0), 0u) << first->distanceLabel()->text();
    // The first two rows cover both states of the badge, shown here and hidden on the next row.
    EXPECT_FALSE(first->matchTipView()->isHidden());
    auto second = cellAt(1);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->matchTipView()->isHidden());
    EXPECT_EQ(page->tableView()->rectForRowAtIndexPath(NSIndexPath(0, 1)).size.height, 85);
}

// These helpers work on plain values, so no fixture, page or location is needed.
TEST(NetBarTexts, DistancesFeesAndLevels) {
    struct Distance {
        double metres;
        const char* text;
    };
    // The limit is inclusive: 100000 m still prints as 100.0km, and one metre more switches to the
    // far text. Below it, metres become kilometres with one decimal, so 1234 gives 1.2.
    for (const auto& c : {Distance{1234, "/距离1.2km"}, Distance{100000, "/距离100.0km"},
                          Distance{100001, "/ 100km以外"}, Distance{0, "/距离0.0km"}}) {
        EXPECT_EQ(OVNetBarCell::distanceTextWithMetres(c.metres), c.text) << c.metres;
    }
    struct Fee {
        std::int64_t minFee, maxFee;
        const char* row;
        const char* header;
    };
    // A maximum of 0 means no fee text at all, even with a minimum of 15, while a minimum of 0 is
    // printed. The row puts spaces around the hyphen and the header does not, so each has its own
    // expected text.
    for (const auto& c : {Fee{15, 20, "15 - 20元/小时", "15-20元/小时"}, Fee{15, 0, "", ""}, Fee{0, 8, "0 - 8元/小时", "0-8元/小时"}}) {
        OVEsportNetBarModel bar;
        bar.minFee = c.minFee;
        bar.maxFee = c.maxFee;
        EXPECT_EQ(OVNetBarCell::feeTextOfBar(bar), c.row);
        EXPECT_EQ(OVNetBarHeaderView::feeTextOfBar(bar), c.header);
    }
    // Just 2 and 1 have names of their own. The other values tried, on both sides of that range,
    // fall back to the name of level 0.
    for (const auto& [level, name] : std::vector<std::pair<std::int64_t, std::string>>{
             {2, "连锁网咖"}, {1, "普通网咖"}, {0, "普通网吧"}, {-1, "普通网吧"}, {3, "普通网吧"}}) {
        EXPECT_EQ(OVEsportNetBarModel::getLevelNameWithLevel(level), name) << level;
    }
}

// distanceTextOfBar takes the bar alone and finds the fix through the shared location tool, so
// these cases need the fixture and depend on the order of the steps.
class NetBarDistanceTest : public DiscoveryTest {};

TEST_F(NetBarDistanceTest, DistanceFromTheFirstFixAndNothingWithoutOne) {
    OVEsportNetBarModel bar;
    bar.location = Value::array({28.2, 112.94});
    // Has to come before the fix is delivered. The bar already has coordinates, so the empty text
    // is due to the missing fix.
    EXPECT_EQ(OVNetBarCell::distanceTextOfBar(bar), "") << "no fix yet";
    locateAtTheDemoCentre();
    const auto fix = OVLocateTool::instance()->location();
    ASSERT_TRUE(fix);
    // Due north of the fix by a whole number of metres.
    constexpr double kEarthRadius = 6371008.8;
    // On a sphere the angle is arc length over radius, turned from radians into degrees: 1234 m
    // gives about 0.0111 degrees of latitude. The offset starts from the tool's own converted fix,
    // since starting from the raw coordinates would add the conversion's shift to every distance.
    auto northBy = [&](double metres) {
        return Value::array({fix->coordinate().latitude + metres / kEarthRadius * 180 / M_PI,
                             fix->coordinate().longitude});
    };
    struct Case {
        double metres;
        const char* text;
    };
    // 99990 m is 99.99 km and rounds to 100.0 while staying inside the limit. The exact limit is
    // tested on plain metres above, where no trigonometry can push it over.
    for (const auto& c : {Case{1234, "/距离1.2km"}, Case{100001, "/ 100km以外"}, Case{99990, "/距离100.0km"}}) {
        bar.location = northBy(c.metres);
        EXPECT_EQ(OVNetBarCell::distanceTextOfBar(bar), c.text) << c.metres;
    }
    // One number only: the bar is placed at 0, 0, far beyond 100 km.
    bar.location = Value::array({fix->coordinate().latitude});
    EXPECT_EQ(OVNetBarCell::distanceTextOfBar(bar), "/ 100km以外");
    // Denied: no distance.
    CLLocationManager::setAuthorizationStatus(CLAuthorizationStatus::Denied);
    // The same 1234 m gave a text above, so the empty result now comes from the denied permission.
    // The helper still works because it holds the fix read earlier.
    bar.location = northBy(1234);
    EXPECT_EQ(OVNetBarCell::distanceTextOfBar(bar), "");
}

}  // namespace

namespace {

class NetBarDetailTest : public discoverytest::DiscoveryTest {};

TEST_F(NetBarDetailTest, TheInformationTabListsTheServicesAndTheMatchesTabItsEmptyState) {
    auto bar = New<OVEsportNetBarModel>();
    bar->name = "星河电竞馆";
    bar->level = 2;
    bar->address = "临江市岳麓区星河路23号";
    bar->phone = "0731-88662001";
    bar->minFee = 15;
    bar->maxFee = 20;
    auto page = New<OVNetBarDetailVC>();
    page->setNetBar(bar);
    auto nav = show(page);
    pump();
    ASSERT_TRUE(page->infoVC());
    EXPECT_EQ(page->title(), "星河电竞馆");
    EXPECT_EQ(page->topView()->priceLabel()->text(), "15-20元/小时");
    // The first row is a heading with an empty value. Level 2 appears as its name, and the
    // service, which was not set, appears as 无.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"网吧信息", ""},           {"网吧名称:  ", "星河电竞馆"}, {"网吧等级:  ", "连锁网咖"},
        {"地        址:  ", "临江市岳麓区星河路23号"}, {"联系电话:  ", "0731-88662001"}, {"网吧服务:  ", "无"}};
    ASSERT_EQ(page->infoVC()->tableView()->numberOfRowsInSection(0), 6);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(page->infoVC()->rowTexts(static_cast<NSInteger>(row)), rows[row]) << row;
    }
    // The tab reads the same bar object that the test holds, so a change made after the page is
    // shown appears in the row's text without setting the bar again.
    bar->service = "包间 · 饮品";
    EXPECT_EQ(page->infoVC()->rowTexts(5).second, "包间 · 饮品");
    // No matches at this bar.
    ASSERT_TRUE(page->gamesVC());
    EXPECT_TRUE(page->gamesVC()->matchArray().empty());
    EXPECT_EQ(page->gamesVC()->tableView()->backgroundView(), page->gamesVC()->noneDataView());
    // Sharing: after 1.5 s the header, the bar and the whole tab in one picture.
    auto image = page->shareImage();
    ASSERT_TRUE(image);
    // A picture taller than the header and the tab bar together must also contain some of the
    // tab's content.
    EXPECT_GT(image->size().height, OVNetBarDetailVC::getSegHeaderHeight() + OVNetBarDetailVC::getSegmentHeight());
}

// The tabs' bar is white with a blue stripe under the chosen tab's blue title.
TEST_F(NetBarDetailTest, TheTabBarMarksTheTabWithAStripe) {
    auto bar = New<OVEsportNetBarModel>();
    bar->name = "星河电竞馆";
    auto page = New<OVNetBarDetailVC>();
    page->setNetBar(bar);
    auto nav = show(page);
    pump();
    ASSERT_TRUE(page->segmentPageVC());
    const auto& tabs = page->segmentPageVC()->segmentControl();
    ASSERT_TRUE(tabs);
    // The helper returns its findings as strings. Comparing them with an empty list makes a
    // failure print what was found.
    EXPECT_EQ(stripeBarFaults(*tabs, 0x36a6fa, 0x36a6fa, 0x666666, {0, 1}), std::vector<std::string>{});
}

}  // namespace
