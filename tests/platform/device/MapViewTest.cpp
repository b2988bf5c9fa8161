// The tile-less map: the Mercator projection and regions in metres, the
// grid and scale bar, pin views reused by identifier, selection by tap,
// region animation on the virtual clock and the user's position from the
// location service.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "device/map/MKAnnotation.h"
#include "device/map/MKAnnotationView.h"
#include "device/map/MKGeometry.h"
#include "device/map/MKMapView.h"
#include "device/map/MKUserLocation.h"
#include "support/PixelProbe.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

// A pin with a fixed place and title. It is an NSObject because the map stores its annotations as
// such, and an MKAnnotation because the map asks that for coordinate and title.
class Spot : public NSObject, public MKAnnotation {
public:
    Spot(double latitude, double longitude, std::string title = "") : where_{latitude, longitude}, title_(std::move(title)) {}
    CLLocationCoordinate2D coordinate() const override { return where_; }
    std::string title() const override { return title_; }

private:
    CLLocationCoordinate2D where_;
    std::string title_;
};

// Supplies the pin views and records what the map reports: selections as text in order, the user's
// positions, and how often an old view was handed back.
class Recorder : public NSObject, public MKMapViewDelegate {
public:
    Ref<MKAnnotationView> mapViewViewForAnnotation(MKMapView& map, const Ref<NSObject>& annotation) override {
        // Null leaves the view for the user's position to the map, which draws its own dot.
        if (annotation == map.userLocation()) return nullptr;
        auto view = map.dequeueReusableAnnotationViewWithIdentifier("spot");
        // Only a successful dequeue counts. A new view gets the same identifier, so it can be
        // found again once its pin has been removed.
        reused += view ? 1 : 0;
        if (!view) view = New<MKAnnotationView>(annotation, "spot");
        view->setFrame(CGRect{0, 0, 20, 20});
        return view;
    }
    void mapViewDidSelectAnnotationView(MKMapView&, MKAnnotationView& view) override {
        // The view holds its annotation as a plain NSObject, so a cast reaches the title. The pins
        // tapped in these tests are Spots, for which the cast succeeds.
        events.push_back("select " + std::dynamic_pointer_cast<MKAnnotation>(view.annotation())->title());
    }
    void mapViewDidDeselectAnnotationView(MKMapView&, MKAnnotationView& view) override {
        events.push_back("deselect " + std::dynamic_pointer_cast<MKAnnotation>(view.annotation())->title());
    }
    void mapViewDidUpdateUserLocation(MKMapView&, MKUserLocation& user) override { fixes.push_back(user.coordinate()); }

    std::vector<std::string> events;
    std::vector<CLLocationCoordinate2D> fixes;
    int reused = 0;
};

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock and the location service are shared between tests, so both start afresh before
        // the map is set up.
        RunLoop::main().resetForTesting();
        CLLocationManager::resetForTesting();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        // The tests count on this size: the middle is the point (150, 200), and the width of 300
        // sets the scale for square regions.
        map->setFrame(CGRect{0, 0, 300, 400});
        // The map gets only a weak reference, so the fixture's member keeps the recorder alive.
        map->setDelegate(Weak<MKMapViewDelegate>(recorder));
        screen->view()->addSubview(map);
    }
    void TearDown() override { CLLocationManager::resetForTesting(); }

    Ref<UIViewController> screen = New<UIViewController>();
    Ref<UIWindow> window = New<UIWindow>();
    Ref<MKMapView> map = New<MKMapView>();
    Ref<Recorder> recorder = New<Recorder>();
};

TEST(MapGeometryTest, RegionsFromMetresAndTheMercatorPlace) {
    const auto region = MKCoordinateRegionMakeWithDistance({0, 0}, 5000, 5000);
    // One degree of latitude is about 111.2 km everywhere.
    EXPECT_NEAR(region.span.latitudeDelta, 5000 / 111195.0, 1e-5);
    // On the equator a degree of longitude is as long as one of latitude, so a square region has
    // equal deltas.
    EXPECT_NEAR(region.span.longitudeDelta, region.span.latitudeDelta, 1e-9);
    // East-west degrees shrink with the cosine of the latitude.
    const auto north = MKCoordinateRegionMakeWithDistance({60, 10}, 5000, 5000);
    // The cosine of 60 degrees is 0.5, so the same 5 km take twice as many degrees east-west.
    EXPECT_NEAR(north.span.longitudeDelta, 2 * north.span.latitudeDelta, 1e-6);
    struct Case {
        CLLocationCoordinate2D where;
        double x, y;
    };
    // The world is a unit square with north at the top. Across, x is (longitude + 180) / 360, so
    // 90 degrees gives 0.75. Down, y runs from 0 at the greatest latitude to 1. The pole has no
    // finite place in this projection, so -90 is held to the bottom edge.
    for (const Case& c : {Case{{0, 0}, 0.5, 0.5}, Case{{0, -180}, 0, 0.5}, Case{{0, 90}, 0.75, 0.5},
                          Case{{kMKMaximumLatitude, 0}, 0.5, 0}, Case{{-90, 0}, 0.5, 1}}) {
        const auto place = MKMapUnitPointForCoordinate(c.where);
        EXPECT_NEAR(place.x, c.x, 1e-9) << c.where.latitude << "," << c.where.longitude;
        EXPECT_NEAR(place.y, c.y, 1e-6) << c.where.latitude << "," << c.where.longitude;
    }
    // Projecting and converting back must return the same coordinate, here for a place that is on
    // neither axis.
    const auto back = MKCoordinateForMapUnitPoint(MKMapUnitPointForCoordinate({28.2281, 112.9412}));
    EXPECT_NEAR(back.latitude, 28.2281, 1e-9);
    EXPECT_NEAR(back.longitude, 112.9412, 1e-9);
    // The result is the largest of 1, 2 or 5 times a power of ten that is not above the input:
    // 1249 gives 1000, and 4999 gives 2000, not 5000. Below 1 the answer stays at 1.
    for (const auto& [metres, round] : std::vector<std::pair<double, double>>{
             {0.3, 1}, {1, 1}, {7, 5}, {19.9, 10}, {250, 200}, {1249, 1000}, {4999, 2000}}) {
        EXPECT_DOUBLE_EQ(MKRoundDistanceBelow(metres), round) << metres;
    }
    EXPECT_EQ(MKMapView::distanceText(500), "500 m");
    EXPECT_EQ(MKMapView::distanceText(2000), "2 km");
}

TEST_F(MapViewTest, TheRegionFitsTheViewAndPinsStandOnTheirPoints) {
    const auto region = MKCoordinateRegionMakeWithDistance({28.2281, 112.9412}, 5000, 5000);
    map->setRegion(region);
    screen->view()->layoutIfNeeded();
    const CGPoint centre = map->convertCoordinateToPoint(region.center);
    EXPECT_NEAR(centre.x, 150, 1e-6);
    EXPECT_NEAR(centre.y, 200, 1e-6);
    // 5 km across a 300-point-wide map: the width decides the scale.
    EXPECT_NEAR(map->metersPerPoint() * 300, 5000, 50);
    // North is up, east is right.
    const CGPoint north = map->convertCoordinateToPoint({28.2381, 112.9412});
    const CGPoint east = map->convertCoordinateToPoint({28.2281, 112.9512});
    // The view's y grows downwards, so a place further north has a smaller y than the middle's
    // 200.
    EXPECT_LT(north.y, 200);
    EXPECT_GT(east.x, 150);
    const auto back = map->convertPointToCoordinate(north);
    EXPECT_NEAR(back.latitude, 28.2381, 1e-9);
    // The grid at a round distance about a quarter of the width, named by the scale bar.
    EXPECT_DOUBLE_EQ(map->gridDistance(), 1000);
    // A quarter of 5000 m is 1250, which rounds down to 1000 and is written in kilometres.
    EXPECT_EQ(map->scaleLabel()->text(), "1 km");

    // The same coordinate as the north point above, so the pin's middle can be compared with that
    // point.
    auto spot = New<Spot>(28.2381, 112.9412, "北");
    map->addAnnotation(spot);
    screen->view()->layoutIfNeeded();
    const auto view = map->viewForAnnotation(spot);
    ASSERT_TRUE(view);
    EXPECT_NEAR(view->center().x, north.x, 1e-6);
    EXPECT_NEAR(view->center().y, north.y, 1e-6);
    // The text tree names a pin by its title and coordinate.
    EXPECT_EQ(view->accessibilityLabel(), "北 28.23810,112.94120");
}

TEST_F(MapViewTest, RemovedPinViewsAreReusedByIdentifier) {
    auto first = New<Spot>(1, 1, "a");
    map->addAnnotation(first);
    // Kept so that the second pin can be shown to get this very view and not just an equal one.
    const auto view = map->viewForAnnotation(first);
    map->removeAnnotations(map->annotations());
    EXPECT_TRUE(map->annotations().empty());
    auto second = New<Spot>(2, 2, "b");
    map->addAnnotation(second);
    // The first pin found nothing to reuse and got a new view, so only the second one counts.
    EXPECT_EQ(recorder->reused, 1);
    EXPECT_EQ(map->viewForAnnotation(second), view);
    EXPECT_EQ(view->annotation(), second);
    // The one spare view is in use again, so nothing is left under this identifier.
    EXPECT_FALSE(map->dequeueReusableAnnotationViewWithIdentifier("spot"));
}

TEST_F(MapViewTest, ATapSelectsOnePinAndTheGroundDeselects) {
    // At 20 km across 300 points, 0.05 degrees of longitude is about 82 points here. The pins
    // stand near x = 68 and x = 232, far enough apart for separate taps.
    map->setRegion(MKCoordinateRegionMakeWithDistance({10, 10}, 20000, 20000));
    auto west = New<Spot>(10, 9.95, "西");
    auto east = New<Spot>(10, 10.05, "东");
    map->addAnnotations({west, east});
    screen->view()->layoutIfNeeded();
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tap(map->viewForAnnotation(west)));
    ASSERT_TRUE(driver.tap(map->viewForAnnotation(east)));
    EXPECT_EQ(map->selectedAnnotations(), std::vector<Ref<NSObject>>{east});
    EXPECT_TRUE(map->viewForAnnotation(east)->isSelected());
    EXPECT_FALSE(map->viewForAnnotation(west)->isSelected());
    // Near the top edge and well away from both pins, which stand at about y = 200.
    ASSERT_TRUE(driver.tapPoint(CGPoint{150, 20}));
    EXPECT_TRUE(map->selectedAnnotations().empty());
    // Selecting the second pin first deselects the one before it, so the two are never selected
    // together.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"select 西", "deselect 西", "select 东", "deselect 东"}));
}

TEST_F(MapViewTest, AnAnimatedRegionMovesOnTheRunLoopClock) {
    map->setRegion(MKCoordinateRegion{{0, 0}, {1, 1}});
    map->setRegion(MKCoordinateRegion{{10, 20}, {2, 2}}, true);
    EXPECT_TRUE(map->isAnimatingRegion());
    // The call itself moves nothing; the region changes only as the clock runs.
    EXPECT_DOUBLE_EQ(map->region().center.latitude, 0);
    RunLoop::main().advance(MKMapView::kRegionAnimationDuration / 2);
    // Halfway through, the latitude only has to lie between start and goal, so the test does not
    // depend on the shape of the movement.
    EXPECT_GT(map->region().center.latitude, 0);
    EXPECT_LT(map->region().center.latitude, 10);
    // One and a half durations have now passed, and the region must stand exactly on its goal
    // without running past it.
    RunLoop::main().advance(MKMapView::kRegionAnimationDuration);
    EXPECT_FALSE(map->isAnimatingRegion());
    EXPECT_DOUBLE_EQ(map->region().center.latitude, 10);
    EXPECT_DOUBLE_EQ(map->region().center.longitude, 20);
    EXPECT_DOUBLE_EQ(map->region().span.latitudeDelta, 2);
    // A plain change stops a running animation where it is.
    map->setRegion(MKCoordinateRegion{{0, 0}, {1, 1}}, true);
    // The clock is moved on afterwards to show that the replaced animation does not pull the map
    // back towards 0.
    map->setRegion(MKCoordinateRegion{{5, 5}, {1, 1}});
    RunLoop::main().advance(1);
    EXPECT_DOUBLE_EQ(map->region().center.latitude, 5);
}

TEST_F(MapViewTest, TheUsersPositionComesFromTheLocationServiceAsABlueDot) {
    map->setRegion(MKCoordinateRegionMakeWithDistance({28.2281, 112.9412}, 5000, 5000));
    // Off: fixes do not reach the map.
    CLLocationManager::deliverLocations({New<CLLocation>(28.2281, 112.9412)});
    RunLoop::main().advance(0.1);
    EXPECT_TRUE(recorder->fixes.empty());
    EXPECT_FALSE(map->isUserLocationVisible());

    map->setShowsUserLocation(true);
    // Switching it on shows nothing yet: the earlier fix is not made up for, and the dot waits for
    // a new one.
    EXPECT_FALSE(map->isUserLocationVisible());
    // The 500 is the accuracy in metres, which sets the size of the ring checked below.
    const auto fix = New<CLLocation>(CLLocationCoordinate2D{28.2281, 112.9412}, 0, 500, -1, -1, -1, NSDate());
    EXPECT_EQ(CLLocationManager::deliverLocations({fix}), 1);
    RunLoop::main().advance(0.1);
    ASSERT_EQ(recorder->fixes.size(), 1u);
    EXPECT_DOUBLE_EQ(recorder->fixes[0].latitude, 28.2281);
    EXPECT_TRUE(map->isUserLocationVisible());
    ASSERT_EQ(map->annotations().size(), 1u);
    // The user's position is listed among the annotations, which is why its view is looked up like
    // that of a pin.
    EXPECT_EQ(map->annotations()[0], map->userLocation());
    screen->view()->layoutIfNeeded();
    const auto dot = map->viewForAnnotation(map->userLocation());
    ASSERT_TRUE(dot);
    // The ring is the accuracy (500 m each way) at the map's scale; never below the dot.
    EXPECT_NEAR(dot->frame().width(), 1000 / map->metersPerPoint(), 0.5);
    // The dot itself shows, solid blue, in the ring's middle.
    const CGFloat side = dot->bounds().width();
    EXPECT_GT(pixelsNear(renderedAlone(dot), CGRect{side / 2 - 4, side / 2 - 4, 8, 8}, 0x007aff, 8), 50);
    // Ten times the distance on the same width is about 167 m a point. The 1000 m ring would then
    // be only 6 points wide, so the view stays at its least width of 16.
    map->setRegion(MKCoordinateRegionMakeWithDistance({28.2281, 112.9412}, 50000, 50000));
    screen->view()->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(dot->frame().width(), 16);
    EXPECT_EQ(dot->accessibilityLabel(), "我的位置 28.22810,112.94120");
    // Removing every annotation leaves the user's position.
    map->removeAnnotations(map->annotations());
    // The list passed in held the user's position itself, yet it stays until showing it is
    // switched off.
    EXPECT_EQ(map->annotations().size(), 1u);
    map->setShowsUserLocation(false);
    EXPECT_TRUE(map->annotations().empty());
    EXPECT_FALSE(map->isUserLocationVisible());
}

}  // namespace
