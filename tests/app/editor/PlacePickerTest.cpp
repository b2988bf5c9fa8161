// The place picker against the loopback place provider and a fake esports
// server: fixed rows, locating, paging, duplicates, the failed first page and
// the chosen place.
#include <gtest/gtest.h>

#include "CommunityTestSupport.h"
#include "community/editor/TweetSendLocationResponse.h"
#include "community/editor/TweetSendLocationRequest.h"
#include "community/editor/TweetSendLocationViewController.h"
#include "community/editor/TweetSendSearchingNotFoundCell.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "foundation/StringUtil.h"
#include "support/ViewShots.h"
#include "uikit/UILabel.h"
#include "device/location/CLGeocoder.h"
#include "device/location/CLLocationManager.h"
#include "device/location/CLPlacemark.h"
#include "foundation/ValueAccess.h"
#include "network/settings/DeploymentSettings.h"
#include "support/fakes/FakePlaceProvider.h"
#include "core/RunLoop.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "support/TestEnvironment.h"

namespace {

// The provider is built with this key and the settings hand the same key to the picker, so an
// ordinary search is accepted. The failed-page test replaces the setting with another value to get
// a refusal.
constexpr const char* kPickerPlaceKey = "picker-place-key-77";

// One provider for the process: the place client is made once, on the first host it is given.
testsupport::FakePlaceProvider& sharedProvider() {
    // Kept in a function-local static and never deleted, so the server outlives each fixture and
    // nothing is torn down at process exit. The initializer runs once, on the first call.
    static testsupport::FakePlaceProvider* provider = [] {
        auto* made = new testsupport::FakePlaceProvider(kPickerPlaceKey);
        // Thirty places are more than one page of 20, which leaves a second page to ask for.
        // Latitude grows by 0.0001 per index, so 面馆0 lies at 39.915 and 面馆29 at 39.9179. The tests
        // stand at 39.914, south of them all, so a higher index is also farther away.
        for (int i = 0; i < 30; ++i) {
            made->addPlace({"面馆" + std::to_string(i), "西街" + std::to_string(i) + "号", "美食", 39.915 + i * 0.0001,
                            116.404});
        }
        // The address is handed out only once the server answers, so the first request of a test
        // cannot arrive too early.
        made->http().waitUntilServing();
        return made;
    }();
    return *provider;
}

// Stands in for the screen that opened the picker and remembers what was handed back. The fixture
// keeps one recorder for the whole test, so calls add up over several openings of the picker.
class PickRecorder : public NSObject, public TweetSendLocationViewControllerDelegate {
public:
    void locationVCDidSelectedLocation(TweetSendLocationViewController&,
                                       const Ref<TweetSendLocationResponse>& location) override {
        // The count is kept apart from the place because a null place is a real answer: it is what
        // choosing the first row hands back. Without the count, that choice would look the same as
        // no callback.
        ++calls;
        picked = location;
    }
    int calls = 0;
    Ref<TweetSendLocationResponse> picked;
};

// Runs the picker in a real window with a fixed city, a shared map provider and one esports place.
// A test calls open(), then usually locate(), and then reads the rows through the name helpers or
// drives the table and search callbacks directly.
class PlacePickerTest : public communitytest::CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        // The key and host have to be set before open(), because the picker's query takes its key
        // when the screen is made.
        auto& settings = DeploymentSettings::shared();
        settings.setString(-1, "mapWebApiKey", kPickerPlaceKey);
        settings.setString(-1, "mapWebApiHost", sharedProvider().baseURL());
        // A fixed placemark makes the city and district the same whatever coordinates a test
        // delivers.
        CLGeocoder::setStandInPlacemark(New<CLPlacemark>("北京市", "北京市", "东城区"));
        // The reply ignores the request and gives the same single place each time, so a repeated
        // query would show up as a second 战队基地 row if the picker did not drop duplicates.
        esports.handle("POST", "/api/graphql", [](const testsupport::RecordedRequest&) {
            return testsupport::CannedReply{
                200, "application/json",
                R"({"data":{"places":[{"name":"战队基地","latitude":39.9,"longitude":116.39}]}})", 0, {}};
        });
    }

    // Shows a fresh picker in a fresh window, replacing those of an earlier call, so a test can
    // open it several times. The previous pick and the delegate are set before the window is
    // shown, so the first rows already take them into account.
    void open(const Ref<TweetSendLocationResponse>& previous = nullptr) {
        picker = New<TweetSendLocationViewController>();
        picker->setResponseData(previous);
        picker->setDelegate(recorder);
        window = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window->setRootViewController(New<UINavigationController>(picker));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }

    // Delivers one position and waits for both sources, which answer independently. 面馆19 ends the
    // first page of 20, so its arrival means the whole page is in. A failed assertion here leaves
    // only this helper, not the calling test.
    void locate() {
        ASSERT_EQ(CLLocationManager::deliverLocations({New<CLLocation>(39.914, 116.398)}), 1);
        testenv::waitFor([&] { return containsName("面馆19"); });
        testenv::waitFor([&] { return containsName("战队基地"); });
    }

    bool containsName(const std::string& name) const {
        for (const auto& row : picker->locationArray()) {
            if (stringForKey(row, "name") == name) return true;
        }
        return false;
    }

    // Gives the index of the first row of that name, or -1 when there is none. The index is also
    // the table row to pass to selectRow.
    NSInteger rowOf(const std::string& name) const {
        for (std::size_t i = 0; i < picker->locationArray().size(); ++i) {
            if (stringForKey(picker->locationArray()[i], "name") == name) return static_cast<NSInteger>(i);
        }
        return -1;
    }

    // Counts the rows instead of stopping at the first match, which is what the duplicate checks
    // need.
    int countName(const std::string& name) const {
        int count = 0;
        for (const auto& row : picker->locationArray()) count += stringForKey(row, "name") == name ? 1 : 0;
        return count;
    }

    Ref<TweetSendLocationViewController> picker;
    Ref<UIWindow> window;
    std::shared_ptr<PickRecorder> recorder = New<PickRecorder>();
};

TEST_F(PlacePickerTest, OpensWithTheNoPlaceRowTickedThenLocatesAndLists) {
    open();
    // Before a position is known the list holds just the fixed "no place" row, ticked because no
    // earlier pick was given.
    ASSERT_EQ(picker->locationArray().size(), 1u);
    EXPECT_EQ(stringForKey(picker->locationArray()[0], "checkmark"), "YES");
    EXPECT_EQ(picker->tableView()->tableFooterView(), picker->searchingFooterView());
    locate();
    EXPECT_EQ(picker->cityName(), "北京市");
    EXPECT_EQ(picker->district(), "东城区");
    // The second fixed row is the city. It appears once the geocoder has answered and starts
    // unticked, since the tick stays on the first row.
    EXPECT_EQ(stringForKey(picker->locationArray()[1], "cityName"), "北京市");
    EXPECT_EQ(stringForKey(picker->locationArray()[1], "checkmark"), "NO");
    // The query's latitude is optional and is filled in by the delivered position.
    EXPECT_TRUE(picker->locationRequest()->lat.has_value());
    // 2 fixed rows, 20 nearby, 1 esports row; the provider has 30 in all.
    testenv::waitFor([&] { return picker->tableView()->tableFooterView() == picker->locationFooterView(); });
    // The provider lives across tests, so the zero also covers requests made earlier in the
    // process.
    EXPECT_EQ(sharedProvider().refusedCount(), 0);
}

TEST_F(PlacePickerTest, ASignificantMoveAddsNoDuplicateRows) {
    open();
    locate();
    const auto before = picker->locationArray().size();
    // A shift of 0.0001 degrees each way, roughly 14 metres, is enough here for the picker to look
    // the place up again.
    CLLocationManager::deliverLocations({New<CLLocation>(39.9141, 116.3981)});
    // The second geocode proves that the move was taken up. Without this wait an unchanged list
    // could simply mean that nothing had happened yet; settling afterwards lets late replies add
    // their rows.
    testenv::waitFor([&] { return CLGeocoder::reverseGeocodeCount() == 2; });
    testenv::settle();
    EXPECT_EQ(picker->locationArray().size(), before);
    EXPECT_EQ(countName("面馆0"), 1);
    EXPECT_EQ(countName("战队基地"), 1);
}

TEST_F(PlacePickerTest, AFailedFirstPageIsAskedForAgain) {
    // The wrong key goes in after SetUp and before open(), so the new screen's query carries it.
    DeploymentSettings::shared().setString(-1, "mapWebApiKey", "wrong-key");
    open();
    // The position is delivered directly because locate() would wait for map rows that a refused
    // query never brings.
    CLLocationManager::deliverLocations({New<CLLocation>(39.914, 116.398)});
    // The footer leaves its searching state after a failure too, and that is what gives the user
    // something to tap for another try.
    testenv::waitFor([&] { return picker->tableView()->tableFooterView() == picker->locationFooterView(); });
    EXPECT_FALSE(containsName("面馆0"));
    // The query took its key when the screen was made.
    picker->locationRequest()->ak = kPickerPlaceKey;
    picker->locationFooterClick();
    // The page number stays at 0 after the failure. Had it moved on to 1, the retry would bring
    // 面馆20 onwards and the first twenty places would be lost.
    EXPECT_EQ(picker->locationRequest()->page_num, 0);
    testenv::waitFor([&] { return containsName("面馆0"); });
}

TEST_F(PlacePickerTest, ChoosingRowsHandsBackThePlaceWithItsDatum) {
    open();
    locate();
    ASSERT_TRUE(containsName("面馆0"));
    // The esports place is marked as GCJ-02 and the map provider's place below is not, so whoever
    // receives the pick knows which datum its coordinates use.
    picker->selectRow(*picker->tableView(), rowOf("战队基地"));
    ASSERT_EQ(recorder->calls, 1);
    ASSERT_TRUE(recorder->picked);
    EXPECT_TRUE(recorder->picked->isGcj02);
    // The city is 北京市; the display text drops 市 and joins the title with a dot.
    EXPECT_EQ(recorder->picked->displayLocaiton(), "北京 · 战队基地");
    // One choice per showing.
    picker->selectRow(*picker->tableView(), rowOf("面馆0"));
    EXPECT_EQ(recorder->calls, 1);

    // A new showing accepts a choice again. The recorder is the same one, so the count goes from 1
    // to 2 here and to 3 with the last opening.
    open();
    locate();
    picker->selectRow(*picker->tableView(), rowOf("面馆0"));
    ASSERT_TRUE(recorder->picked);
    EXPECT_FALSE(recorder->picked->isGcj02);
    EXPECT_EQ(recorder->picked->title, "面馆0");
    open();
    // Row 0 is there before any position arrives, so no locate() is needed. Choosing it reports a
    // null place, meaning that the post carries none.
    picker->selectRow(*picker->tableView(), 0);
    EXPECT_EQ(recorder->calls, 3);
    EXPECT_FALSE(recorder->picked);
}

TEST_F(PlacePickerTest, APreviousPickIsTickedAndItsDuplicateRemovedOnce) {
    open();
    locate();
    picker->selectRow(*picker->tableView(), rowOf("面馆3"));
    auto previous = recorder->picked;
    ASSERT_TRUE(previous);
    open(previous);
    // The earlier pick gets its own ticked row right after the "no place" row, before anything has
    // been located.
    ASSERT_EQ(picker->locationArray().size(), 2u);
    EXPECT_EQ(stringForKey(picker->locationArray()[1], "checkmark"), "YES");
    locate();
    // Locating puts the city row in at index 1 and pushes the pick to index 2. The provider
    // returns 面馆3 again in its first page, and that copy is dropped, so the name is still found
    // once.
    EXPECT_EQ(stringForKey(picker->locationArray()[2], "name"), "面馆3");
    EXPECT_EQ(countName("面馆3"), 1);
}

TEST_F(PlacePickerTest, KeywordSearchListsResultsAndClearsWithoutACreateRow) {
    open();
    locate();
    auto bar = picker->mySearchBar();
    EXPECT_TRUE(bar->isUserInteractionEnabled());
    // The search callbacks are called directly, in the order the bar would call them: editing
    // begins, the text is set, the button is clicked.
    picker->searchBarTextDidBeginEditing(*bar);
    ASSERT_TRUE(picker->isSearchActive());
    // The blank placeholder row until the first page.
    EXPECT_EQ(picker->tableViewNumberOfRowsInSection(*picker->searchResultsTableView(), 0), 1);
    // More pages to come (30 places of that name, 20 a page): no create row yet.
    bar->setText("面馆");
    picker->searchBarSearchButtonClicked(*bar);
    // The results are not an array until the first page arrives, so the type itself tells "no
    // answer yet" from "no matches".
    testenv::waitFor([&] { return picker->searchArray().is_array(); });
    testenv::settle();
    ASSERT_FALSE(picker->searchArray().empty());
    for (const auto& row : picker->searchArray()) {
        // The key "notfound" marks the row that offers to create a place, not a place that was
        // found.
        EXPECT_FALSE(row.contains("notfound"));
        EXPECT_NE(stringForKey(row, "name").find("面馆"), std::string::npos);
    }
    // Emptying the field clears the results to the placeholder.
    picker->searchBarTextDidChange(*bar, "");
    EXPECT_FALSE(picker->searchArray().is_array());
    EXPECT_EQ(picker->tableViewNumberOfRowsInSection(*picker->searchResultsTableView(), 0), 1);
    // A result row is chosen from the results table and ends the search.
    bar->setText("面馆2");
    picker->searchBarSearchButtonClicked(*bar);
    // Clearing put the results back to a non-array, so this wait cannot be satisfied by rows of
    // the previous word.
    testenv::waitFor([&] { return picker->searchArray().is_array() && !picker->searchArray().empty(); });
    picker->selectRow(*picker->searchResultsTableView(), 0);
    EXPECT_FALSE(picker->isSearchActive());
    ASSERT_TRUE(recorder->picked);
    // Only part of the title is checked, because 面馆2 and 面馆20 to 面馆29 all contain the keyword and
    // any of them may come first.
    EXPECT_NE(recorder->picked->title.find("面馆2"), std::string::npos);
}

TEST_F(PlacePickerTest, AKeywordWithoutAnOwnPlaceOfThatNameOffersToCreateIt) {
    // A new player each run: his own places start empty.
    const std::int64_t uid = 7000 + static_cast<std::int64_t>(sharedProvider().customPlaces().size());
    signInCommunity(uid, "sid-place");
    open();
    locate();
    auto bar = picker->mySearchBar();
    // Runs one complete search. The bar is captured by reference, so after the picker is reopened
    // and bar reassigned the same lambda drives the new screen. The final settle lets slower
    // replies finish changing the rows.
    auto search = [&](const std::string& word) {
        picker->searchBarTextDidBeginEditing(*bar);
        bar->setText(word);
        picker->searchBarSearchButtonClicked(*bar);
        testenv::waitFor([&] { return picker->searchArray().is_array() && !picker->searchArray().empty(); });
        testenv::settle();
    };
    // The create row is looked for at the end of the list, after the places that were found.
    auto offersCreation = [&] {
        const Value& rows = picker->searchArray();
        return rows.is_array() && !rows.empty() && rows.back().contains("notfound");
    };
    struct Case {
        const char* word;
        bool offered;  // a page of results is still to come for 面馆
    };
    // 面馆 matches 30 places and the first page brings 20, so the results are unfinished and nothing
    // is offered. 面馆29 matches one, its page is the last, and the offer appears.
    for (const auto& c : {Case{"面馆", false}, Case{"面馆29", true}}) {
        search(c.word);
        EXPECT_EQ(offersCreation(), c.offered) << c.word;
    }
    // The provider's own 面馆29 is listed too: only the player's places count.
    ASSERT_EQ(picker->searchArray().size(), 2u);
    EXPECT_EQ(stringForKey(picker->searchArray()[0], "name"), "面馆29");
    auto results = picker->searchResultsTableView();
    results->reloadData();
    results->layoutIfNeeded();
    // Index 0 is the provider's place, so index 1 must be built as the create cell.
    auto cell = std::dynamic_pointer_cast<TweetSendSearchingNotFoundCell>(
        picker->tableViewCellForRowAtIndexPath(*results, NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->descriptionLabel()->text(), "没有找到这个位置");
    EXPECT_EQ(cell->locationLabel()->text(), "创建新位置：面馆29");
    EXPECT_FALSE(writeViewShot(window, "place-picker-create-row").empty());

    // Refused (the provider takes no place without its owner): the search stays as it was.
    OVPostApiData::sharedInstance()->userInfo()->uid = 0;
    picker->selectRow(*results, 1);
    testenv::settle();
    EXPECT_EQ(recorder->calls, 0);
    EXPECT_TRUE(picker->isSearchActive());
    OVPostApiData::sharedInstance()->userInfo()->uid = uid;

    picker->selectRow(*results, 1);
    // Creation is a round trip to the provider, so the delegate is called some time after the tap.
    ASSERT_TRUE(testenv::waitFor([&] { return recorder->calls == 1; }));
    ASSERT_TRUE(recorder->picked);
    EXPECT_EQ(recorder->picked->title, "面馆29");
    EXPECT_TRUE(recorder->picked->isCustomLocaiton);
    // A created place sits at the position of the current query. The query holds it as text, hence
    // the parsing and the small tolerance.
    EXPECT_NEAR(recorder->picked->lat.get<double>(), str::doubleValue(*picker->locationRequest()->lat), 1e-6);
    EXPECT_NEAR(recorder->picked->lng.get<double>(), str::doubleValue(*picker->locationRequest()->lng), 1e-6);
    int owned = 0;
    // Each match adds one. The total of 1 also shows that the refused attempt stored nothing for
    // this player.
    for (const auto& place : sharedProvider().customPlaces()) owned += place.userId == uid && place.name == "面馆29";
    EXPECT_EQ(owned, 1);

    // The place is the player's now: the same search offers nothing more.
    open();
    locate();
    bar = picker->mySearchBar();
    search("面馆29");
    EXPECT_FALSE(offersCreation());
    bool listed = false;
    // The player's own places are recognised by "title" here, whereas the map rows above were read
    // by "name".
    for (const auto& row : picker->searchArray()) listed = listed || stringForKey(row, "title") == "面馆29";
    EXPECT_TRUE(listed);
}

}  // namespace
