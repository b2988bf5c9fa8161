// The city picker: grouping and index titles by pinyin bytes, hot tiles,
// search by "_id", the stored city and its notification in each mode, the
// located row with the geocoder's answers and failures, and the city file.
#include <gtest/gtest.h>

#include "UserListTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "device/location/CLGeocoder.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "device/location/CLPlacemark.h"
#include "foundation/ValueAccess.h"
#include "social/city/OVCityHotCell.h"
#include "social/city/OVCitySelectedVC.h"
#include "storage/NSError.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIAlertView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewIndex.h"

namespace {

// Checks the city picker from its static helpers up to the screen. The plain tests pass cities
// made by cityEntry straight to the grouping, height and parsing functions, while the
// CityPickerTest cases open a picker in a navigation stack and read its lists, its table or the
// stored city. The location classes and the notification centre are shared state, so the fixture
// resets the former and drops its observer around its tests. Where a located city matters the
// order is fixed: set the geocoder's answer, open the picker, deliver a location, pump, then look.
Value cityEntry(const std::string& id, const std::string& name, const std::string& pinyin, bool hot = false) {
    return Value{{"_id", id}, {"name", name}, {"quanPin", pinyin}, {"jianPin", pinyin.substr(0, 1)}, {"isHot", hot}};
}

std::vector<std::string> namesOf(const std::vector<Value>& cities) {
    std::vector<std::string> names;
    for (const auto& city : cities) names.push_back(stringForKey(city, "name"));
    return names;
}

class CityPickerTest : public userhometest::UserListTest {
protected:
    void SetUp() override {
        UserListTest::SetUp();
        CLLocationManager::resetForTesting();
        CLGeocoder::resetForTesting();
        CLLocationManager::setAuthorizationStatus(CLAuthorizationStatus::AuthorizedWhenInUse);
        // The fixture is the observer key and the block captures this, so TearDown has to remove
        // it; a later post would otherwise write into a destroyed fixture.
        NSNotificationCenter::defaultCenter().addObserver(this, OVCitySelectedVC::kCityChangeNotification,
                                                          [this](const NSNotification&) { ++changes; });
    }
    void TearDown() override {
        NSNotificationCenter::defaultCenter().removeObserver(this);
        CLLocationManager::resetForTesting();
        CLGeocoder::resetForTesting();
        UserListTest::TearDown();
    }
    // Makes a new picker on every call, while the stored city carries over from one picker to the
    // next within a test.
    Ref<OVCitySelectedVC> openPicker() {
        auto root = New<UIViewController>();
        auto nav = show(root);
        auto picker = New<OVCitySelectedVC>();
        nav->pushViewController(picker, false);
        pump();
        return picker;
    }
    int changes = 0;
};


// Cities are sorted by pinyin and split on the first byte with its case kept: "Anda" starts with
// 0x41 and "anhe" with 0x61, so they form two groups although both are titled "A". Within the B
// group "baichuan" precedes "beiyuan".
TEST(CityGroupingTest, GroupsBySignedBytesWithTheRestLast) {
    const std::vector<Value> cities{cityEntry("1", "北原", "beiyuan"), cityEntry("2", "七里", "7li"),
                                    cityEntry("3", "安和", "anhe"),   cityEntry("4", "大安", "Anda"),
                                    cityEntry("5", "无名", ""),      cityEntry("6", "百川", "baichuan"),
                                    cityEntry("7", "异码", "\xe5\xbc\x82")};
    const auto groups = OVCitySelectedVC::getCityDataBy(cities);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(namesOf(groups[0]), (std::vector<std::string>{"大安"}));
    EXPECT_EQ(namesOf(groups[1]), (std::vector<std::string>{"安和"}));
    EXPECT_EQ(namesOf(groups[2]), (std::vector<std::string>{"百川", "北原"}));
    // An empty pinyin, then a lead byte above 0x7f (negative as a signed
    // byte), then digits: all sorted first but grouped last.
    EXPECT_EQ(namesOf(groups[3]), (std::vector<std::string>{"无名", "异码", "七里"}));
    // Two fixed titles, search and 热, come before the group titles, so four groups give six titles
    // and a title's index is two ahead of its group's.
    EXPECT_EQ(OVCitySelectedVC::getCitySectionBy(groups),
              (std::vector<std::string>{UITableViewIndexSearch, "热", "A", "A", "B", "#"}));
}

// A line holds four tiles and the height is 10 plus 45 a line: 5 tiles need 2 lines, giving 100,
// and 9 need 3, giving 145. Zero tiles still take the height of one line.
TEST(CityGroupingTest, HotRowHeightFollowsTheTileLines) {
    const std::pair<std::size_t, double> cases[] = {{0, 55}, {3, 55}, {4, 55}, {5, 100}, {8, 100}, {9, 145}};
    for (const auto& [count, height] : cases) EXPECT_EQ(OVCityHotCell::getHeight(count), height) << count;
}

TEST(CityGroupingTest, BrokenCityFilesGiveNoCities) {
    EXPECT_TRUE(OVCitySelectedVC::parseCityFile("").empty());
    EXPECT_TRUE(OVCitySelectedVC::parseCityFile("{\"_id\":1}").empty());
    EXPECT_TRUE(OVCitySelectedVC::parseCityFile("[{\"_id\":\"1\"").empty());
    // The number and the null are skipped one by one, so a bad element costs itself and not the
    // list. The texts above give nothing because none of them is a complete array.
    EXPECT_EQ(OVCitySelectedVC::parseCityFile("[1, {\"_id\":\"c\"}, null]").size(), 1u);
}

TEST_F(CityPickerTest, TheBundleFileFillsGroupsAndHotTiles) {
    auto picker = openPicker();
    EXPECT_GE(picker->cityArray().size(), 40u);
    EXPECT_FALSE(picker->hotCitys().empty());
    EXPECT_EQ(picker->section().back(), "#");
    // Two sections stand ahead of the city groups; the located row is in section 0.
    EXPECT_EQ(picker->tableView()->numberOfSections(), static_cast<NSInteger>(picker->data().size()) + 2);
}

TEST_F(CityPickerTest, SearchListsEachIdOnce) {
    auto picker = openPicker();
    picker->searchWithText("LinJiang");
    ASSERT_EQ(namesOf(picker->searchResultValuesArray()), (std::vector<std::string>{"临江"}));
    picker->searchWithText("临");
    EXPECT_EQ(picker->searchResultValuesArray().size(), 1u);
    picker->searchWithText("");
    EXPECT_TRUE(picker->searchResultValuesArray().empty());
}

TEST_F(CityPickerTest, SharedModeStoresAndPostsOnlyForANewId) {
    auto picker = openPicker();
    picker->selectCity(cityEntry("city02", "云梦", "yunmeng"));
    EXPECT_EQ(OVCitySelectedVC::selectedCityId(), "city02");
    EXPECT_EQ(changes, 1);
    auto again = openPicker();
    again->selectCity(cityEntry("city02", "云梦", "yunmeng"));
    EXPECT_EQ(changes, 1);
    auto callback = openPicker();
    std::string handed;
    // With a callback set the city goes to the caller instead: city03 is handed over, while the
    // store keeps city02 and nothing is posted.
    callback->setDidSelectedCity([&](const Value& city) { handed = stringForKey(city, "_id"); });
    callback->selectCity(cityEntry("city03", "北原", "beiyuan"));
    EXPECT_EQ(handed, "city03");
    EXPECT_EQ(OVCitySelectedVC::selectedCityId(), "city02");
    EXPECT_EQ(changes, 1);
}

TEST_F(CityPickerTest, LocatedRowFollowsTheGeocoder) {
    struct Case {
        Ref<CLPlacemark> placemark;
        std::string row;
    };
    // The first non-empty name wins, so the second case falls back to 云梦. No placemark at all
    // counts as a failure, whereas a placemark without names gives the no-city text.
    const Case cases[] = {
        {New<CLPlacemark>("临江", "江州", ""), "临江"},
        {New<CLPlacemark>("", "云梦", ""), "云梦"},
        {nullptr, OVCitySelectedVC::kLocateFailedText},
        {New<CLPlacemark>("", "", ""), OVCitySelectedVC::kNoCityText},
    };
    for (const auto& c : cases) {
        CLGeocoder::setStandInPlacemark(c.placemark);
        auto picker = openPicker();
        CLLocationManager::deliverLocations({New<CLLocation>(30.1, 120.2)});
        pump();
        const auto cell = picker->tableView()->cellForRowAtIndexPath(NSIndexPath(0, 0));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->textLabel()->text(), c.row);
    }
}

TEST_F(CityPickerTest, AnUnlistedLocatedCityIsNotStored) {
    CLGeocoder::setStandInPlacemark(New<CLPlacemark>("远方", "", ""));
    auto picker = openPicker();
    CLLocationManager::deliverLocations({New<CLLocation>(30.1, 120.2)});
    pump();
    // 远方 is not in the city list, so there is no id to store and nothing is posted. 临江 below is
    // listed, and its id comes from the list, since the placemark was given none.
    picker->selectLocatedCity();
    EXPECT_FALSE(OVCitySelectedVC::selectedCity());
    EXPECT_EQ(changes, 0);
    CLGeocoder::setStandInPlacemark(New<CLPlacemark>("临江", "", ""));
    auto listed = openPicker();
    CLLocationManager::deliverLocations({New<CLLocation>(30.1, 120.2)});
    pump();
    listed->selectLocatedCity();
    EXPECT_EQ(OVCitySelectedVC::selectedCityId(), "city01");
}

TEST_F(CityPickerTest, OnlyDeniedOrOffLocationAlerts) {
    const std::pair<CLAuthorizationStatus, bool> cases[] = {
        {CLAuthorizationStatus::Denied, true},
        {CLAuthorizationStatus::Restricted, false},
        {CLAuthorizationStatus::NotDetermined, false},
        {CLAuthorizationStatus::AuthorizedWhenInUse, false},
    };
    for (const auto& [status, alerts] : cases) {
        CLLocationManager::setAuthorizationStatus(status);
        // The answer equals the status, so a permission request made while opening, as could
        // happen in the NotDetermined case, does not turn it into another case.
        CLLocationManager::setAuthorizationAnswer(status);
        EXPECT_EQ(openPicker()->showedLocationAlert(), alerts) << static_cast<int>(status);
    }
}

}  // namespace
