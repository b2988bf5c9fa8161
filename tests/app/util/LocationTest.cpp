// Map-datum conversions, the location tool and the location-manager stand-in.
#include <gtest/gtest.h>

#include "6_util/CLLocation+Sino.h"
#include "6_util/OVLocateTool.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/location/CLLocationManager.h"
#include "storage/NSError.h"
#include "storage/NSUserDefaults.h"
#include "uikit/AlertPanelView.h"
#include "uikit/UIDevice.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace {

using namespace CLLocation_Sino;

// Reference values computed independently from the published transform.
struct DatumCase {
    // Latitude and longitude in degrees, before and after the conversion.
    double lat, lng;        // WGS-84
    double marsLat, marsLng;  // GCJ-02
};

class MarsFromEarthTest : public ::testing::TestWithParam<DatumCase> {};

// The margin of 1e-9 degrees is about a tenth of a millimetre, so a slightly different constant or
// term in the formula would show.
TEST_P(MarsFromEarthTest, MatchesReferenceValues) {
    const DatumCase& c = GetParam();
    const auto mars = marsFromEarth({c.lat, c.lng});
    EXPECT_NEAR(mars.latitude, c.marsLat, 1e-9) << c.lat << "," << c.lng;
    EXPECT_NEAR(mars.longitude, c.marsLng, 1e-9) << c.lat << "," << c.lng;
}

// The shift is a few thousandths of a degree, some hundred metres. The unchanged rows leave the
// box in different directions: 72.003 to the west, latitude 56 to the north, and 10, -20 far away.
INSTANTIATE_TEST_SUITE_P(
    Places, MarsFromEarthTest,
    ::testing::Values(DatumCase{39.9087, 116.3975, 39.910103392363, 116.403743503193},
                      DatumCase{31.2304, 121.4737, 31.228457631547, 121.478222997581},
                      DatumCase{22.5431, 114.0579, 22.540382796822, 114.063013989199},
                      // x = -0.5 and x = 1.9: the root terms use the whole part of x (0 and 1).
                      DatumCase{35.0, 104.5, 34.999089618558, 104.502731288636},
                      DatumCase{35.0, 106.9, 34.998949745297, 106.904264790390},
                      // Outside China's box: unchanged.
                      DatumCase{40.0, 72.003, 40.0, 72.003}, DatumCase{10.0, -20.0, 10.0, -20.0},
                      DatumCase{56.0, 100.0, 56.0, 100.0}));

TEST(BearPawTest, ForwardMatchesReferenceAndRoundTripReturnsTheCoordinate) {
    const auto bd = bearPawFromMars({39.9087, 116.3975});
    EXPECT_NEAR(bd.latitude, 39.915043351186, 1e-9);
    EXPECT_NEAR(bd.longitude, 116.403872974515, 1e-9);
    for (CLLocationCoordinate2D mars : {CLLocationCoordinate2D{39.9087, 116.3975}, CLLocationCoordinate2D{31.2304, 121.4737},
                                        CLLocationCoordinate2D{22.5431, 114.0579}}) {
        // The way back is allowed 1e-5 degrees, about a metre, since it need not undo the forward
        // step exactly.
        const auto back = marsFromBearPaw(bearPawFromMars(mars));
        EXPECT_NEAR(back.latitude, mars.latitude, 1e-5);
        EXPECT_NEAR(back.longitude, mars.longitude, 1e-5);
    }
}

TEST(SinoLocationTest, ConvertedLocationsKeepEverythingButTheCoordinate) {
    // The arguments after the coordinate are altitude, horizontal accuracy, vertical accuracy,
    // course, speed and time. All values differ, so two fields swapped while copying would be
    // noticed.
    auto fix = New<CLLocation>(CLLocationCoordinate2D{39.9087, 116.3975}, 50, 5, 8, 90, 1.5, NSDate(1000));
    for (auto converted : {locationMarsFromEarth(fix), locationBearPawFromMars(fix), locationMarsFromBearPaw(fix)}) {
        ASSERT_TRUE(converted);
        // Each conversion makes a new location and leaves the one passed in as it was, which is
        // why the same fix can serve all three calls.
        EXPECT_NE(converted, fix);
        EXPECT_NE(converted->coordinate().latitude, 39.9087);
        EXPECT_EQ(converted->altitude(), 50);
        EXPECT_EQ(converted->horizontalAccuracy(), 5);
        EXPECT_EQ(converted->verticalAccuracy(), 8);
        EXPECT_EQ(converted->course(), 90);
        EXPECT_EQ(converted->speed(), 1.5);
        EXPECT_EQ(converted->timestamp().timeIntervalSince1970(), 1000);
    }
    EXPECT_FALSE(locationMarsFromEarth(nullptr));
}

// Makes a fix at the present time. Only the horizontal accuracy is left to the caller, because the
// tool decides by it whether a fix is usable; the -1 values mark vertical accuracy, course and
// speed as not known.
Ref<CLLocation> fixAt(double lat, double lng, double accuracy) {
    return New<CLLocation>(CLLocationCoordinate2D{lat, lng}, 0, accuracy, -1, -1, -1, NSDate::now());
}

class LocateToolTest : public ::testing::Test {
protected:
    // One report from the tool, with the location reduced to whether there was one.
    struct Call {
        bool hasLocation;
        bool success;
        double lat, lng;
    };
    // The block holds a bare pointer to the fixture, so it must not run once the test is over.
    // Setting it replaces the block set before.
    void listen(const Ref<OVLocateTool>& tool) {
        tool->setLocateToolUpdateLocationHandle([this](const Ref<CLLocation>& location, bool success, double lat,
                                                       double lng) { calls.push_back({location != nullptr, success, lat, lng}); });
    }
    std::vector<Call> calls;
};

// The set-up happens in the first call of instance(): later calls return the same tool, so the
// permission is asked for once. Nothing has been decided at this point, and that still counts as
// able to locate, without an alert.
TEST_F(LocateToolTest, CreationAsksForPermissionAndStartsUpdates) {
    auto tool = OVLocateTool::instance();
    EXPECT_EQ(OVLocateTool::instance(), tool);
    auto manager = tool->locationManager();
    EXPECT_EQ(CLLocationManager::authorizationRequestCount(), 1);
    EXPECT_TRUE(manager->isUpdatingLocation());
    EXPECT_TRUE(manager->isMonitoringSignificantLocationChanges());
    EXPECT_EQ(manager->desiredAccuracy(), kCLLocationAccuracyBest);
    EXPECT_TRUE(tool->isCanLocation());
    EXPECT_FALSE(AlertPanelView::visiblePanel());
    EXPECT_FALSE(tool->location());
}

TEST_F(LocateToolTest, OldSystemDoesNotAskForPermission) {
    // The version must be set before the tool exists, because permission is asked for while it is
    // created. Systems before iOS 8 have no such request.
    UIDevice::currentDevice()->setSystemVersion("7.1");
    OVLocateTool::instance();
    EXPECT_EQ(CLLocationManager::authorizationRequestCount(), 0);
}

TEST_F(LocateToolTest, NewestAccurateFixIsConvertedStoredAndReported) {
    auto tool = OVLocateTool::instance();
    listen(tool);
    // Lets the work queued by creating the tool run first, so that it does not mix with the
    // delivery below.
    RunLoop::main().runDue();
    // A batch runs from oldest to newest. The return value counts the managers that take it; the
    // delegate itself is called later on the main run loop, hence the runDue before the reports
    // are read.
    ASSERT_EQ(CLLocationManager::deliverLocations({fixAt(39.9087, 116.3975, 10), fixAt(30, 120, -1)}), 1);
    RunLoop::main().runDue();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].hasLocation);
    EXPECT_TRUE(calls[0].success);
    // The older fix: the newer one has no accuracy.
    EXPECT_NEAR(calls[0].lat, 39.910103392363, 1e-9);
    EXPECT_NEAR(calls[0].lng, 116.403743503193, 1e-9);
    ASSERT_TRUE(tool->location());
    EXPECT_NEAR(tool->location()->coordinate().latitude, 39.910103392363, 1e-9);
    auto defaults = NSUserDefaults::standardUserDefaults();
    // The stored pair is the converted position, not the raw one from the device.
    EXPECT_NEAR(defaults->doubleForKey(kOVUserCurrentLatitude), 39.910103392363, 1e-9);
    EXPECT_NEAR(defaults->doubleForKey(kOVUserCurrentLongitude), 116.403743503193, 1e-9);
    EXPECT_TRUE(tool->isHasLocation());
    // Updates stop; significant changes keep coming through the same path.
    EXPECT_FALSE(tool->locationManager()->isUpdatingLocation());
    EXPECT_TRUE(tool->locationManager()->isMonitoringSignificantLocationChanges());
    // This still arrives although normal updates have stopped, because monitoring of significant
    // changes keeps the manager listening.
    CLLocationManager::deliverLocations({fixAt(31.2304, 121.4737, 5)});
    RunLoop::main().runDue();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1].lat, 31.228457631547, 1e-9);
}

TEST_F(LocateToolTest, BatchWithoutAccurateFixReportsFailureAndKeepsTheLastPosition) {
    auto tool = OVLocateTool::instance();
    listen(tool);
    CLLocationManager::deliverLocations({fixAt(39.9087, 116.3975, 10)});
    RunLoop::main().runDue();
    // The first good fix stopped the updates, so they have to be started again before the next
    // batch.
    tool->startLocate();
    EXPECT_TRUE(tool->locationManager()->isUpdatingLocation());
    // An accuracy of 0 is refused just like a negative one; a usable fix needs a value above 0.
    CLLocationManager::deliverLocations({fixAt(10, 10, 0), fixAt(11, 11, -1)});
    RunLoop::main().runDue();
    ASSERT_EQ(calls.size(), 2u);
    // Failure is reported as no location, false and 0, 0. The zeros are fillers, not a position,
    // so a receiver has to look at the flag first. The updates stop after a failure too, while the
    // last good position stays in the tool and in the defaults.
    EXPECT_FALSE(calls[1].hasLocation);
    EXPECT_FALSE(calls[1].success);
    EXPECT_EQ(calls[1].lat, 0);
    EXPECT_EQ(calls[1].lng, 0);
    EXPECT_FALSE(tool->locationManager()->isUpdatingLocation());
    EXPECT_NEAR(tool->location()->coordinate().latitude, 39.910103392363, 1e-9);
    EXPECT_NEAR(NSUserDefaults::standardUserDefaults()->doubleForKey(kOVUserCurrentLatitude), 39.910103392363, 1e-9);
}

TEST_F(LocateToolTest, ErrorsAreIgnoredAndTheLastBlockSetWins) {
    auto tool = OVLocateTool::instance();
    int first = 0;
    tool->setLocateToolUpdateLocationHandle([&](const Ref<CLLocation>&, bool, double, double) { ++first; });
    listen(tool);
    // The 1 says that the error did reach a manager, so the empty list below means that the tool
    // dropped it. Updates go on, and the next fix is still handled.
    EXPECT_EQ(CLLocationManager::deliverError(NSError::make(kCLErrorDomain, kCLErrorLocationUnknown, "no fix")), 1);
    RunLoop::main().runDue();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(tool->locationManager()->isUpdatingLocation());
    CLLocationManager::deliverLocations({fixAt(39.9087, 116.3975, 10)});
    RunLoop::main().runDue();
    // The tool keeps a single block, so the counter set first never moves.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(LocateToolTest, PermissionStates) {
    struct Case {
        bool servicesOn;
        CLAuthorizationStatus status;
        bool canLocate;
    };
    // Only a denial or switched-off services say no; undecided and restricted both count as able.
    // In the last row full permission does not help while services are off. The answer is worked
    // out on each call, since the same tool sees all five states.
    for (const auto& [servicesOn, status, canLocate] :
         {Case{true, CLAuthorizationStatus::NotDetermined, true}, Case{true, CLAuthorizationStatus::Restricted, true},
          Case{true, CLAuthorizationStatus::Denied, false}, Case{true, CLAuthorizationStatus::AuthorizedWhenInUse, true},
          Case{false, CLAuthorizationStatus::AuthorizedAlways, false}}) {
        CLLocationManager::setLocationServicesEnabled(servicesOn);
        CLLocationManager::setAuthorizationStatus(status);
        EXPECT_EQ(OVLocateTool::instance()->isCanLocation(), canLocate) << static_cast<int>(status);
    }
}

TEST_F(LocateToolTest, DeniedAtCreationShowsTheAlertOnceAndNoFixArrives) {
    auto window = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window->makeKeyAndVisible();
    // The denial has to be in place before the first instance() call, because the alert is part of
    // creating the tool.
    CLLocationManager::setAuthorizationStatus(CLAuthorizationStatus::Denied);
    auto tool = OVLocateTool::instance();
    auto panel = AlertPanelView::visiblePanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->title(), "定位功能未开启");
    EXPECT_EQ(panel->message(), "请在'设置'-'隐私-'定位服务'中开启权限'");
    ASSERT_EQ(panel->buttonTitles().size(), 1u);
    EXPECT_EQ(panel->buttonTitles()[0], "确定");
    // The tool is made once: no second alert.
    EXPECT_EQ(OVLocateTool::instance(), tool);
    listen(tool);
    // With permission denied no manager takes the batch, so no block runs and no coordinate is
    // stored.
    EXPECT_EQ(CLLocationManager::deliverLocations({fixAt(39.9087, 116.3975, 10)}), 0);
    RunLoop::main().runDue();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(tool->isHasLocation());
}

TEST_F(LocateToolTest, StoredCoordinatesSurviveANewTool) {
    CLLocationManager::setAuthorizationStatus(CLAuthorizationStatus::AuthorizedWhenInUse);
    OVLocateTool::instance();
    CLLocationManager::deliverLocations({fixAt(39.9087, 116.3975, 10)});
    RunLoop::main().runDue();
    // Both the tool and the shared defaults object are dropped, so the new tool can know the
    // position only from what was stored.
    OVLocateTool::resetForTesting();
    NSUserDefaults::resetStandardUserDefaults();
    auto fresh = OVLocateTool::instance();
    // The two answers have different sources: isHasLocation goes by the stored coordinates,
    // location() by the fixes this tool has received itself. After a restart the first can be true
    // while the second is still null.
    EXPECT_TRUE(fresh->isHasLocation());
    EXPECT_FALSE(fresh->location());
}

// Notes what the manager reports, in order of arrival. For locations it keeps the size of each
// batch, which shows whether fixes come together or one by one.
class RecordingDelegate : public CLLocationManagerDelegate {
public:
    void didUpdateLocations(CLLocationManager&, const std::vector<Ref<CLLocation>>& locations) override {
        batches.push_back(locations.size());
    }
    void didFailWithError(CLLocationManager&, const Ref<NSError>& error) override { errors.push_back(error->code()); }
    void didChangeAuthorizationStatus(CLLocationManager&, CLAuthorizationStatus status) override {
        statuses.push_back(status);
    }
    std::vector<std::size_t> batches;
    std::vector<long> errors;
    std::vector<CLAuthorizationStatus> statuses;
};

TEST(LocationManagerTest, AskingOnceSetsTheAnswerAndStoppedManagersGetNothing) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto manager = New<CLLocationManager>();
    manager->setDelegate(delegate);
    // The answer stands in for the user's choice and must be set before the request that uses it.
    CLLocationManager::setAuthorizationAnswer(CLAuthorizationStatus::AuthorizedAlways);
    manager->requestWhenInUseAuthorization();
    // The second request changes nothing: one status report is expected in all.
    manager->requestWhenInUseAuthorization();
    RunLoop::main().runDue();
    EXPECT_EQ(CLLocationManager::authorizationStatus(), CLAuthorizationStatus::AuthorizedAlways);
    EXPECT_EQ(delegate->statuses.size(), 1u);
    EXPECT_EQ(CLLocationManager::deliverLocations({fixAt(1, 2, 5)}), 0);  // not started
    manager->startUpdatingLocation();
    EXPECT_EQ(CLLocationManager::deliverLocations({fixAt(1, 2, 5), fixAt(1, 3, 5)}), 1);
    // The batch was accepted and queued, but the manager is stopped before the queue runs. Whether
    // it is still listening is checked again at that moment, so the batch is dropped.
    manager->stopUpdatingLocation();  // before the main queue ran
    RunLoop::main().runDue();
    EXPECT_TRUE(delegate->batches.empty());
    manager->startUpdatingLocation();
    CLLocationManager::deliverLocations({fixAt(1, 2, 5), fixAt(1, 3, 5)});
    RunLoop::main().runDue();
    // Two fixes arrive in one call, and the manager keeps the last of them, the one at longitude
    // 3, as its location.
    EXPECT_EQ(delegate->batches, std::vector<std::size_t>{2});
    ASSERT_TRUE(manager->location());
    EXPECT_EQ(manager->location()->coordinate().longitude, 3);
}

TEST(LocationManagerTest, StartingWhileDeniedReportsTheRefusal) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto manager = New<CLLocationManager>();
    manager->setDelegate(delegate);
    CLLocationManager::setAuthorizationAnswer(CLAuthorizationStatus::Denied);
    // Updates start while the question is still open, so the refusal comes afterwards. The
    // delegate then gets the changed status and one error with the code for denial.
    manager->startUpdatingLocation();
    manager->requestWhenInUseAuthorization();
    RunLoop::main().runDue();
    EXPECT_EQ(delegate->statuses, std::vector<CLAuthorizationStatus>{CLAuthorizationStatus::Denied});
    EXPECT_EQ(delegate->errors, std::vector<long>{kCLErrorDenied});
    // A dead manager is skipped.
    manager.reset();
    CLLocationManager::setAuthorizationStatus(CLAuthorizationStatus::AuthorizedWhenInUse);
    EXPECT_EQ(CLLocationManager::deliverLocations({fixAt(1, 2, 5)}), 0);
}

TEST(LocationTest, DistanceBetweenFixes) {
    CLLocation a(39.9087, 116.3975), b(39.9087, 116.4075);
    // A hundredth of a degree of longitude is about 1112 m at the equator; times the cosine of
    // 39.9087°, 0.767, that is 853 m.
    EXPECT_NEAR(a.distanceFromLocation(b), 853, 2);
    EXPECT_EQ(a.distanceFromLocation(a), 0);
}

}  // namespace
