// The amateur match's map pin and callout on the tile-less map: kind
// pictures, prize, dates and address lines, the detail tap, and a pin tap
// selecting its match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScheduleTestSupport.h"
#include "6_util/UIImage+Orvyn.h"
#include "device/map/MKAnnotationView.h"
#include "device/map/MKMapView.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/schedule/OVMatchMapAnnotation.h"
#include "esports/schedule/OVMatchMapInfoPopView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

using scheduletest::pictureOf;

namespace {

// 2026-12-19 10:00 and 2026-12-20 18:00 in Shanghai.
constexpr double kCalloutStart = 1797645600;
// The end lies 32 hours after the start, so the span crosses one midnight in Shanghai and the two
// dates on the label differ.
constexpr double kCalloutEnd = 1797760800;

// Both times come from the fixed constants above. A test that needs another span overwrites
// endTime on the returned match before showing it.
Ref<OVEsportMatchDetailModel> amateur(std::int64_t type, const std::string& title, const std::string& money,
                                      const Value& place) {
    auto match = New<OVEsportMatchDetailModel>();
    match->type = type;
    match->title = title;
    match->moneyAward = money;
    match->startTime = kCalloutStart;
    match->endTime = kCalloutEnd;
    match->placeBelong = place;
    return match;
}

// Builds the place object of a match. A discarded address leaves the key out, while a null or an
// empty string is stored under it, so the callers can produce three different forms of a missing
// address.
Value placeAt(const Value& address) {
    Value place = Value::object();
    if (!address.is_discarded()) place["address"] = address;
    // Latitude goes in as a string and longitude as a number, so the place carries both JSON
    // types.
    place["latitude"] = "36.06";
    place["longitude"] = 103.83;
    return place;
}

// The match has to be shown before the height is asked for, because the content decides it: an
// empty prize line, for one, takes no height. The layout pass at the end brings the label frames
// up to date for the tests that read them.
Ref<OVMatchMapInfoPopView> laidOut(const Ref<OVEsportMatchDetailModel>& match) {
    auto callout = New<OVMatchMapInfoPopView>();
    callout->showMatchInfo(match);
    callout->setFrame(CGRect{0, 0, 375, callout->heightForWidth(375)});
    callout->layoutIfNeeded();
    return callout;
}

// Plays the part of the map's owner: it draws each pin with the picture of its match's kind and
// moves one shared callout between hidden and shown as pins are selected. The callout must be set
// before the first tap, since both selection callbacks use it without a check.
class PinSelection : public NSObject, public MKMapViewDelegate {
public:
    Ref<MKAnnotationView> mapViewViewForAnnotation(MKMapView&, const Ref<NSObject>& annotation) override {
        auto view = New<MKAnnotationView>(annotation, "match");
        const auto pin = as<OVMatchMapAnnotation>(annotation);
        // The kind is read from the pin's model here, so a pin needs its match before it is added
        // to the map.
        view->setImage(UIImage_Orvyn::ovImageNamed(OVMatchMapInfoPopView::kindPicture(pin->matchModel()->type)));
        // The map's own bubble stays off because the match is shown in the separate callout view.
        view->setCanShowCallout(false);
        return view;
    }
    void mapViewDidSelectAnnotationView(MKMapView&, MKAnnotationView& view) override {
        // A deselection hides the callout, so each selection has to unhide it as well as fill it.
        callout->setHidden(false);
        callout->showMatchInfo(as<OVMatchMapAnnotation>(view.annotation())->matchModel());
    }
    void mapViewDidDeselectAnnotationView(MKMapView&, MKAnnotationView&) override { callout->setHidden(true); }
    Ref<OVMatchMapInfoPopView> callout;
};

}  // namespace

TEST(ScheduleMapCallout, KindPicturesPrizeDatesAndAddress) {
    struct Case {
        std::int64_t type;
        std::string money;
        Value address;
        std::string icon, reward, addr;
        bool marker;
    };
    // Types 0 and 1 share the red picture. The last three rows give the address as null, as a
    // missing key and as an empty string, and each must end in an empty address line with the
    // location marker hidden.
    const std::vector<Case> cases = {
        {1, "冠军 3000 元", "兰州市城关区", "match_annotation_bg_red.png", "奖金：冠军 3000 元", "兰州市城关区", true},
        {0, "", "兰州市城关区", "match_annotation_bg_red.png", "", "兰州市城关区", true},
        {2, "", Value(), "match_annotation_bg_school.png", "", "", false},
        {3, "", Value::value_t::discarded, "match_annotation_bg_city.png", "", "", false},
        {3, "", "", "match_annotation_bg_city.png", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto callout = laidOut(amateur(c.type, "城市联赛", c.money, placeAt(c.address)));
        EXPECT_EQ(pictureOf(callout->iconImageView()), c.icon);
        EXPECT_EQ(callout->rewardLabel()->text(), c.reward);
        EXPECT_EQ(callout->timeLabel()->text(), "12月19日-12月20日");
        EXPECT_EQ(callout->addrLabel()->text(), c.addr);
        EXPECT_EQ(!callout->locationImageView()->isHidden(), c.marker);
        if (c.money.empty()) {
            // The empty prize line takes no height: the dates start 15 below the title.
            EXPECT_DOUBLE_EQ(callout->timeLabel()->frame().minY(), callout->titleLabel()->frame().maxY() + 15);
        }
    }
}

TEST(ScheduleMapCallout, ASingleDayShowsTheDayTwiceAndALongTitleStopsShortOfDetail) {
    auto match = amateur(3, std::string(40, 'W'), "", placeAt("兰州"));
    // 10:00 plus 3600 seconds is 11:00 on the same day. The label still prints both ends of the
    // range and does not shorten it to one date.
    match->endTime = kCalloutStart + 3600;
    auto callout = laidOut(match);
    EXPECT_EQ(callout->timeLabel()->text(), "12月19日-12月19日");
    // The title may touch the detail button's left edge but must not run under it.
    EXPECT_LE(callout->titleLabel()->frame().maxX(), callout->detailButton()->frame().minX());
}

TEST(ScheduleMapCallout, DetailHandsTheMatchToTheMapOnlyWithABlock) {
    auto match = amateur(3, "城市联赛", "", placeAt("兰州"));
    auto callout = laidOut(match);
    callout->detailButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);  // no block: nothing
    std::vector<Ref<OVEsportMatchDetailModel>> opened;
    callout->detailClickBlock = [&](const Ref<OVEsportMatchDetailModel>& m) { opened.push_back(m); };
    callout->detailButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Two taps were sent but one match arrives: the tap made before the block was set is dropped,
    // not kept for later.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], match);
}

TEST(ScheduleMapCallout, APinTapShowsItsMatchAndTheBareMapHidesIt) {
    auto screen = New<UIViewController>();
    auto window = New<UIWindow>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    auto map = New<MKMapView>();
    map->setFrame(screen->view()->bounds());
    // A span of 0.2 degrees around 36.0 covers latitudes 35.9 to 36.1, which keeps the pins at
    // 36.05 and 35.95 in view and open to taps.
    map->setRegion(MKCoordinateRegion{{36.0, 103.8}, {0.2, 0.2}});
    screen->view()->addSubview(map);
    auto selection = New<PinSelection>();
    selection->callout = New<OVMatchMapInfoPopView>();
    selection->callout->setHidden(true);
    // The map is handed a weak reference, so the local variable must keep the delegate alive to
    // the end of the test. It is set before the pins are added so that it can supply their views.
    map->setDelegate(Weak<MKMapViewDelegate>(selection));
    std::vector<Ref<NSObject>> pins;
    for (const auto& [lat, type] : std::vector<std::pair<double, std::int64_t>>{{36.05, 3}, {35.95, 2}}) {
        auto pin = New<OVMatchMapAnnotation>();
        pin->setCoordinate({lat, 103.8});
        pin->setMatchModel(amateur(type, type == 3 ? "城市赛" : "高校赛", "", placeAt("兰州")));
        EXPECT_EQ(pin->title(), "");
        pins.push_back(pin);
    }
    map->addAnnotations(pins);
    map->addAnnotation(New<NSObject>());  // not an annotation
    EXPECT_EQ(map->annotations().size(), 2u);
    screen->view()->layoutIfNeeded();

    UITestDriver driver(window);
    ASSERT_TRUE(driver.tap(map->viewForAnnotation(pins[1])));
    EXPECT_FALSE(selection->callout->isHidden());
    EXPECT_EQ(selection->callout->titleLabel()->text(), "高校赛");
    EXPECT_EQ(map->selectedAnnotations(), std::vector<Ref<NSObject>>{pins[1]});
    // The tap goes straight from one pin to the other with no bare-map tap between, so the callout
    // has to swap its content.
    ASSERT_TRUE(driver.tap(map->viewForAnnotation(pins[0])));
    EXPECT_EQ(selection->callout->titleLabel()->text(), "城市赛");
    // Both pins sit on the centre longitude, so a point 20 from the left edge is clear of them.
    ASSERT_TRUE(driver.tapPoint(CGPoint{20, 600}));
    EXPECT_TRUE(selection->callout->isHidden());
    EXPECT_TRUE(map->selectedAnnotations().empty());
}
