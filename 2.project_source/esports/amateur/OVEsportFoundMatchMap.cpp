/*
 * Runs one query for the current city and filters and places a pin for each returned match that
 * has coordinates. The owner sets the values and then calls cityOrTypeOrStatuChanged; foundMatch
 * sends the query, queryAnswered chooses between the notice and the pins, and showMatchs replaces
 * the pins. querySerial_ ties an answer to the query that asked for it, so only the latest one
 * reaches the page. Selecting a pin fills and shows the panel, and deselecting it hides the panel
 * again. The views are created on first use by their accessors, and their callbacks hold the page
 * weakly.
 */
#include "esports/amateur/OVEsportFoundMatchMap.h"

#include <cmath>
#include <optional>

#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "device/map/MKAnnotationView.h"
#include "device/map/MKUserLocation.h"
#include "esports/amateur/OVEsportMatchDetailOpening.h"
#include "esports/api/OVMatchAmateurApi.h"
#include "esports/model/OVEsportFoundMatchModelDataRsp.h"
#include "esports/model/OVEsportFoundMatchModelRsp.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/schedule/OVMatchMapAnnotation.h"
#include "esports/schedule/OVMatchMapInfoPopView.h"
#include "foundation/WholeNumber.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITapGestureRecognizer.h"
#include "widgets/OVPersonalNoneReplyView.h"

OV_REGISTER_CLASS(OVEsportFoundMatchMap);

namespace {
// A coordinate as a number or a text that is one whole; a missing, unreadable
// or out-of-range one is 0, as no place.
double coordinateOf(const Value& place, const char* key, double limit) {
    const auto it = place.find(key);
    if (it == place.end()) return 0;
    std::optional<double> value;
    if (it->is_number()) {
        value = it->get<double>();
    } else if (it->is_string()) {
        value = str::wholeNumber<double>(it->get_ref<const std::string&>());
    }
    // The limits are inclusive: a latitude of 90 is kept and 90.5 becomes 0. The finite test also
    // rejects NaN and infinity, which must not reach the map.
    return value && std::isfinite(*value) && std::fabs(*value) <= limit ? *value : 0;
}
}  // namespace

CLLocationCoordinate2D OVEsportFoundMatchMap::coordinateOfMatch(const OVEsportMatchDetailModel& match) {
    if (!match.placeBelong.is_object()) return {};
    return CLLocationCoordinate2D{coordinateOf(match.placeBelong, "latitude", 90),
                                  coordinateOf(match.placeBelong, "longitude", 180)};
}

bool OVEsportFoundMatchMap::hasPosition(const CLLocationCoordinate2D& coordinate) {
    // One non-zero value is enough, so a place on the equator or on the zero meridian still
    // counts; only the exact point 0, 0 is taken as no position.
    return coordinate.latitude != 0 || coordinate.longitude != 0;
}

std::string OVEsportFoundMatchMap::pinImageName(std::int64_t type, bool selected) {
    // The type plays no part in the selected picture, which is why the selection callback can pass
    // 0 for it.
    return selected ? "match_annotation_bg_blue.png" : OVMatchMapInfoPopView::kindPicture(type);
}

const Ref<MKMapView>& OVEsportFoundMatchMap::mapView() {
    if (!mapView_) {
        mapView_ = New<MKMapView>();
        // The page owns the map, so the map gets only a weak reference back; a strong one would
        // keep both alive for good.
        mapView_->setDelegate(Weak<MKMapViewDelegate>(selfRef<OVEsportFoundMatchMap>()));
    }
    return mapView_;
}

const Ref<UIButton>& OVEsportFoundMatchMap::locButton() {
    if (!locButton_) {
        locButton_ = UIButton::buttonWithType(UIButtonType::Custom);
        locButton_->setBackgroundImage(UIImage_Orvyn::ovImageNamed("match_map_loc_bg.png"), UIControlStateNormal);
        locButton_->setImage(UIImage_Orvyn::ovImageNamed("match_map_loc_icon.png"), UIControlStateNormal);
        locButton_->setAccessibilityLabel("我的位置");
        // The page owns the button and the button owns this handler. A strong capture would close
        // that ring, so the handler locks the page for the length of one tap.
        Weak<OVEsportFoundMatchMap> weak = weakSelf<OVEsportFoundMatchMap>();
        locButton_->addTarget(
            Weak<NSObject>(weak),
            [weak](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) self->moveCurrentLoc();
            },
            UIControlEventTouchUpInside);
    }
    return locButton_;
}

const Ref<OVMatchMapInfoPopView>& OVEsportFoundMatchMap::matchInfoView() {
    if (!matchInfoView_) {
        matchInfoView_ = New<OVMatchMapInfoPopView>();
        // The panel stays hidden until a pin is selected, as before that it has no match to show.
        matchInfoView_->setHidden(true);
        Weak<OVEsportFoundMatchMap> weak = weakSelf<OVEsportFoundMatchMap>();
        matchInfoView_->detailClickBlock = [weak](const Ref<OVEsportMatchDetailModel>& match) {
            // The navigation of the page that holds the map.
            if (auto self = weak.lock()) OVEsportMatchDetailOpening::pushMatchDetail(self->navigationController(), match);
        };
    }
    return matchInfoView_;
}

const Ref<OVPersonalNoneReplyView>& OVEsportFoundMatchMap::noneDataView() {
    if (!noneDataView_) {
        noneDataView_ = New<OVPersonalNoneReplyView>();
        noneDataView_->setBackgroundColor(UIColor::whiteColor());
        noneDataView_->setHidden(true);
        noneDataView_->tip1()->setNumberOfLines(0);
        noneDataView_->tip1()->setText(kNoMatchText);
        Weak<OVEsportFoundMatchMap> weak = weakSelf<OVEsportFoundMatchMap>();
        noneDataView_->contentView()->setUserInteractionEnabled(true);
        noneDataView_->contentView()->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->noneDataViewTap();
        }));
    }
    return noneDataView_;
}

void OVEsportFoundMatchMap::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    const Ref<UIView> root = view();
    // The order of the subviews matters: the button and the panel must lie above the map, and the
    // notice, added last and as large as the page, covers them all while it is visible.
    root->addSubview(mapView());
    makeConstraints(mapView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    root->addSubview(locButton());
    makeConstraints(locButton_, [&](ConstraintMaker& make) {
        make.top().left().equalTo(root).offset(10);
        make.size().equalTo(CGSize{30, 30});
    });
    root->addSubview(matchInfoView());
    makeConstraints(matchInfoView_, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(root);
        // This is a first height; selecting a pin works it out again for the match shown and the
        // page width at that time.
        make.height().equalTo(matchInfoView_->heightForWidth(root->bounds().width()));
    });
    mapView_->setShowsUserLocation(true);
    root->addSubview(noneDataView());
    makeConstraints(noneDataView_, [&](ConstraintMaker& make) { make.edges().equalTo(root); });
    // The query comes last because it shows the progress indicator on the page's view and may
    // reveal the notice, both of which should find the layout in place.
    foundMatch();
}

void OVEsportFoundMatchMap::cityOrTypeOrStatuChanged() {
    // Before the view exists nothing needs refreshing: viewDidLoad will query with whatever values
    // are set by then. Going on would also load the view too early, since foundMatch uses it.
    if (!isViewLoaded()) return;
    // The old pins go at once rather than with the answer, so that matches of the former filter
    // are not shown while the new query runs.
    removeAllPins();
    foundMatch();
}

void OVEsportFoundMatchMap::noneDataViewTap() { foundMatch(); }

void OVEsportFoundMatchMap::foundMatch() {
    // The number moves before the city is checked, so clearing the city also invalidates a query
    // under way. If query 4 is running and the city becomes empty, the serial turns 5 and answer 4
    // is dropped.
    const std::uint64_t serial = ++querySerial_;
    if (cityId_.empty()) {
        // The dropped answer never reaches queryAnswered, where the indicator is otherwise hidden,
        // so it has to be hidden here.
        ProgressHUD::hideHUDForView(view(), false);
        noneDataView()->setHidden(false);
        return;
    }
    ProgressHUD::showHUDAddedTo(view(), true);
    Weak<OVEsportFoundMatchMap> weak = weakSelf<OVEsportFoundMatchMap>();
    OVMatchAmateurApi::queryFoundMatchWithCityId(
        cityId_, statu_, type_, 0, 0, 1,
        [weak, serial](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto self = weak.lock();
            // The page may be gone, or may have asked again, by the time the answer arrives. In
            // both cases nothing is touched, not even the indicator, which now belongs to the
            // newer query.
            if (!self || serial != self->querySerial_) return;
            const auto rsp = std::dynamic_pointer_cast<OVEsportFoundMatchModelRsp>(reply);
            // A reply of another class, a failed one and a good one with an empty list all end the
            // same way, in the notice.
            const bool good = rsp && rsp->isGood() && rsp->data && !rsp->data->foundMatchData.empty();
            // The pointer refers to the list inside the reply and is valid only during this call.
            // The pins keep their own references to the matches, so nothing needs the list
            // afterwards.
            self->queryAnswered(good ? &rsp->data->foundMatchData : nullptr);
        },
        [weak, serial](const Ref<HTTPRequestOperation>&, const Ref<NSError>&) {
            auto self = weak.lock();
            if (self && serial == self->querySerial_) self->queryAnswered(nullptr);
        });
}

void OVEsportFoundMatchMap::queryAnswered(const std::vector<Ref<OVEsportMatchDetailModel>>* matchs) {
    ProgressHUD::hideHUDForView(view(), false);
    if (!matchs) {
        // A retry from the notice leaves it visible until a good answer hides it.
        noneDataView()->setHidden(false);
        return;
    }
    noneDataView()->setHidden(true);
    showMatchs(*matchs);
}

void OVEsportFoundMatchMap::removeAllPins() {
    // Tests the member rather than calling mapView(), which would create a map just to empty it.
    if (mapView_) mapView_->removeAnnotations(mapView_->annotations());
}

void OVEsportFoundMatchMap::showMatchs(const std::vector<Ref<OVEsportMatchDetailModel>>& matchs) {
    removeAllPins();
    bool centred = false;
    for (const auto& match : matchs) {
        if (!match) continue;
        const CLLocationCoordinate2D coordinate = coordinateOfMatch(*match);
        // A match without coordinates gets no pin but does not stop the rest. If none has any, the
        // map is left without match pins and its region is unchanged.
        if (!hasPosition(coordinate)) continue;
        auto pin = New<OVMatchMapAnnotation>();
        pin->setCoordinate(coordinate);
        pin->setMatchModel(match);
        mapView()->addAnnotation(pin);
        // The first match with a position, not just the first match: a
        // list that opens with a match without one still shows its pins.
        if (!centred) {
            centred = true;
            // The distances are the full height and width of the region, so 5000 metres shows
            // about 2500 on each side of the match.
            mapView_->setRegion(MKCoordinateRegionMakeWithDistance(coordinate, kRegionMeters, kRegionMeters), true);
        }
    }
}

void OVEsportFoundMatchMap::moveCurrentLoc() {
    // location_ is filled only by the map's position callback. While it reads 0, 0 the button does
    // nothing rather than moving the map to that point in the sea.
    if (!hasPosition(location_)) return;
    mapView()->setRegion(MKCoordinateRegionMakeWithDistance(location_, kRegionMeters, kRegionMeters), true);
}

void OVEsportFoundMatchMap::mapViewDidUpdateUserLocation(MKMapView&, MKUserLocation& userLocation) {
    // The position is only remembered. Moving the map here would pull it away from the matches at
    // every update, so that is left to the button.
    location_ = userLocation.coordinate();
}

Ref<MKAnnotationView> OVEsportFoundMatchMap::mapViewViewForAnnotation(MKMapView& mapView,
                                                                     const Ref<NSObject>& annotation) {
    const auto pin = std::dynamic_pointer_cast<OVMatchMapAnnotation>(annotation);
    // The user's own position is an annotation too; returning null lets the map draw its standard
    // marker for it.
    if (!pin) return nullptr;
    Ref<MKAnnotationView> view = mapView.dequeueReusableAnnotationViewWithIdentifier(kAnnotationReuseIdentifier);
    if (!view) {
        view = New<MKAnnotationView>(annotation, kAnnotationReuseIdentifier);
        // The built-in bubble is switched off because the panel along the bottom takes its place.
        view->setCanShowCallout(false);
    }
    // A reused view still carries its former pin and perhaps the blue selected picture, so
    // annotation and picture are set every time, not only on creation.
    view->setAnnotation(annotation);
    view->setImage(UIImage_Orvyn::ovImageNamed(pinImageName(pin->matchModel() ? pin->matchModel()->type : 0, false)));
    return view;
}

void OVEsportFoundMatchMap::mapViewDidSelectAnnotationView(MKMapView&, MKAnnotationView& view) {
    const auto pin = std::dynamic_pointer_cast<OVMatchMapAnnotation>(view.annotation());
    // The user's position marker can be selected as well. It has no match, so the panel is left
    // alone.
    if (!pin) return;
    view.setImage(UIImage_Orvyn::ovImageNamed(pinImageName(0, true)));
    const auto& panel = matchInfoView();
    panel->showMatchInfo(pin->matchModel());
    updateConstraints(panel, [&](ConstraintMaker& make) {
        // The parameter view hides the method of the same name, so this-> is needed to reach the
        // page's view. The height is taken after the panel has been filled and before it is shown,
        // so it appears at its new size.
        make.height().equalTo(panel->heightForWidth(this->view()->bounds().width()));
    });
    panel->setHidden(false);
}

void OVEsportFoundMatchMap::mapViewDidDeselectAnnotationView(MKMapView&, MKAnnotationView& view) {
    const auto pin = std::dynamic_pointer_cast<OVMatchMapAnnotation>(view.annotation());
    if (!pin) return;
    // Gives the pin back the colour of its match type. A pin without a match falls back to type 0,
    // as it does when its view is first made.
    view.setImage(UIImage_Orvyn::ovImageNamed(pinImageName(pin->matchModel() ? pin->matchModel()->type : 0, false)));
    matchInfoView()->setHidden(true);
}
