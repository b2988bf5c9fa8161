/*
 * Shows a region of the Mercator world by laying out plain subviews: grid lines, a scale bar and
 * one view per annotation. The region and the bounds are the only source of scale; changes to the
 * region, the annotations or the user's fix just store state and ask for layout, and the layout
 * pass derives every position anew. Annotations and their views are held in two lists that are
 * filled and emptied together. Selection is a weak reference to one annotation and needs that
 * annotation's entry to still exist when it is undone. Fixes arrive through a small feed object,
 * and animated region changes step themselves along on the run loop.
 */
#include "device/map/MKMapView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "device/location/CLLocationManager.h"
#include "device/location/CLLocationManagerDelegate.h"
#include "device/map/MKAnnotation.h"
#include "device/map/MKAnnotationView.h"
#include "device/map/MKUserLocation.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
// Side of the plain pin and of the user's dot, and also the smallest accuracy ring.
constexpr CGFloat kDotSize = 16;
// The default user-location view's own parts, found by tag among the
// annotation view's subviews (which begin with its image view).
constexpr int kUserLocationRingTag = 0x4d4b01;
constexpr int kUserLocationDotTag = 0x4d4b02;
constexpr CGFloat kScaleBarLeft = 10;
constexpr CGFloat kScaleBarBottom = 10;

// Five decimals of a degree resolve about one metre of latitude.
std::string coordinateText(const CLLocationCoordinate2D& coordinate) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5f,%.5f", coordinate.latitude, coordinate.longitude);
    return text;
}

double lerp(double from, double to, double t) { return from + (to - from) * t; }
}  // namespace

// Hands the location service's fixes to the map while both live.
class MKMapView::LocationFeed : public NSObject, public CLLocationManagerDelegate {
public:
    explicit LocationFeed(Weak<MKMapView> map) : map_(std::move(map)) {}
    void didUpdateLocations(CLLocationManager&, const std::vector<Ref<CLLocation>>& locations) override {
        auto map = map_.lock();
        // Of a batch only the last fix is handed on; the map shows one position, not a track.
        if (map && !locations.empty()) map->updateUserLocation(locations.back());
    }

private:
    Weak<MKMapView> map_;
};

MKMapView::~MKMapView() {
    // The pending step holds the map weakly, so cancelling just takes a task without a target off
    // the loop.
    if (animation_) RunLoop::main().cancel(animation_->task);
    if (locationManager_) locationManager_->stopUpdatingLocation();
}

void MKMapView::didInit() {
    UIView::didInit();
    // No tiles: the ground is one pale colour under a faint grid.
    setBackgroundColor(UIColor::colorWithRed(0.93, 0.92, 0.89, 1));
    // Pins outside the region are still laid out, beyond the bounds; clipping is what hides them.
    setClipsToBounds(true);
    grid_ = New<UIView>();
    grid_->setUserInteractionEnabled(false);
    addSubview(grid_);
    scaleBar_ = New<UIView>();
    scaleBar_->setBackgroundColor(UIColor::colorWithRed(0.3, 0.3, 0.3, 1));
    scaleBar_->setUserInteractionEnabled(false);
    addSubview(scaleBar_);
    scaleLabel_ = New<UILabel>();
    scaleLabel_->setFont(UIFont::systemFontOfSize(10));
    scaleLabel_->setTextColor(UIColor::colorWithRed(0.3, 0.3, 0.3, 1));
    addSubview(scaleLabel_);
    // One instance for the map's whole life, so other methods can tell the user's annotation by
    // comparing references.
    userLocation_ = New<MKUserLocation>();
    // The map owns the recognizer and with it this closure; a strong reference here would be a
    // cycle that keeps the map alive.
    Weak<MKMapView> weak = weakSelf<MKMapView>();
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer& tap) {
        if (auto self = weak.lock()) self->tapAt(tap.locationInView(self.get()));
    }));
}

void MKMapView::setRegion(const MKCoordinateRegion& region) { setRegion(region, false); }

void MKMapView::setRegion(const MKCoordinateRegion& region, bool animated) {
    stopRegionAnimation();
    if (!animated) {
        region_ = region;
        setNeedsLayout();
        return;
    }
    // Starts from the region shown now, so a change that interrupts another goes on from where
    // that one had got. The task id is a blank until the first step, run at once, posts its
    // successor.
    animation_ = RegionAnimation{region_, region, RunLoop::main().now(), {}};
    stepRegionAnimation();
}

// Leaves the region where the last step put it, without jumping to the old target.
void MKMapView::stopRegionAnimation() {
    if (!animation_) return;
    RunLoop::main().cancel(animation_->task);
    animation_.reset();
}

void MKMapView::stepRegionAnimation() {
    if (!animation_) return;
    // Progress comes from the clock, not from counting steps, so a late step catches up and the
    // duration holds. With 0.3 s in all, 0.1 s after the start t is 1/3, and a longitude going
    // from 10 to 16 stands at 12.
    const double t = std::clamp((RunLoop::main().now() - animation_->start) / kRegionAnimationDuration, 0.0, 1.0);
    const auto& from = animation_->from;
    const auto& to = animation_->to;
    region_.center.latitude = lerp(from.center.latitude, to.center.latitude, t);
    region_.center.longitude = lerp(from.center.longitude, to.center.longitude, t);
    region_.span.latitudeDelta = lerp(from.span.latitudeDelta, to.span.latitudeDelta, t);
    region_.span.longitudeDelta = lerp(from.span.longitudeDelta, to.span.longitudeDelta, t);
    setNeedsLayout();
    if (t >= 1) {
        // Interpolation can miss the target by a rounding error, so the exact value is stored.
        // This must come before the reset, as the target lives inside the animation.
        region_ = to;
        animation_.reset();
        return;
    }
    Weak<MKMapView> weak = weakSelf<MKMapView>();
    // Each step posts just one successor, and its id is kept so that stopping or destroying the
    // map can cancel it.
    animation_->task = RunLoop::main().postAfter(kRegionAnimationStep, [weak] {
        if (auto self = weak.lock()) self->stepRegionAnimation();
    });
}

void MKMapView::addAnnotation(const Ref<NSObject>& annotation) {
    // The cast also turns away null. Everything past this line can rely on the entry being an
    // MKAnnotation, which the layout does without checking.
    if (!dynamic_cast<MKAnnotation*>(annotation.get()) || annotation == userLocation_) return;
    if (std::find(annotations_.begin(), annotations_.end(), annotation) != annotations_.end()) return;
    // Listed before the delegate is asked for a view, so adding the same object again from inside
    // that call ends at the duplicate check above.
    annotations_.push_back(annotation);
    Ref<MKAnnotationView> view;
    if (auto d = delegate_.lock()) view = d->mapViewViewForAnnotation(*this, annotation);
    if (!view) {
        view = New<MKAnnotationView>(annotation, "pin");
        view->setFrame(CGRect{0, 0, kDotSize, kDotSize});
        view->setBackgroundColor(UIColor::redColor());
    }
    // A view the delegate took from the reuse pool may still name its earlier annotation.
    view->setAnnotation(annotation);
    entries_.push_back({annotation, view});
    addSubview(view);
    setNeedsLayout();
}

void MKMapView::addAnnotations(const std::vector<Ref<NSObject>>& annotations) {
    for (const auto& annotation : annotations) addAnnotation(annotation);
}

void MKMapView::removeAnnotation(const Ref<NSObject>& annotation) {
    if (!annotation || annotation == userLocation_) return;
    // Deselecting looks the view up among the entries, so it has to happen before they are erased;
    // afterwards the delegate would not be told.
    if (selected_.lock() == annotation) deselectAnnotation(annotation, false);
    std::erase(annotations_, annotation);
    std::erase_if(entries_, [&](const Entry& entry) {
        if (entry.annotation != annotation) return false;
        entry.view->removeFromSuperview();
        // Cleared so that a view taken from the pool does not start out selected. Views with an
        // empty identifier are not pooled, since no sensible request could name them.
        entry.view->setSelected(false);
        if (!entry.view->reuseIdentifier().empty()) reusable_[entry.view->reuseIdentifier()].push_back(entry.view);
        return true;
    });
}

void MKMapView::removeAnnotations(const std::vector<Ref<NSObject>>& annotations) {
    // A copy: the list may be the map's own.
    const std::vector<Ref<NSObject>> gone = annotations;
    for (const auto& annotation : gone) removeAnnotation(annotation);
}

Ref<MKAnnotationView> MKMapView::viewForAnnotation(const Ref<NSObject>& annotation) const {
    for (const auto& entry : entries_) {
        if (entry.annotation == annotation) return entry.view;
    }
    return nullptr;
}

Ref<MKAnnotationView> MKMapView::dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier) {
    const auto it = reusable_.find(identifier);
    if (it == reusable_.end() || it->second.empty()) return nullptr;
    // The last view put in comes out first, and it leaves the pool, so one view is not handed out
    // for two annotations.
    Ref<MKAnnotationView> view = it->second.back();
    it->second.pop_back();
    return view;
}

std::vector<Ref<NSObject>> MKMapView::selectedAnnotations() const {
    if (auto selected = selected_.lock()) return {selected};
    return {};
}

void MKMapView::selectAnnotation(const Ref<NSObject>& annotation, bool animated) {
    const auto view = viewForAnnotation(annotation);
    // An annotation without an entry, null included, is ignored, and choosing the selected one
    // again sends no second message.
    if (!view || selected_.lock() == annotation) return;
    // The delegate hears of the old selection's end before the new one begins. The new state is
    // stored before the select call, so the delegate reads it already in place.
    if (auto previous = selected_.lock()) deselectAnnotation(previous, animated);
    selected_ = annotation;
    view->setSelected(true);
    if (auto d = delegate_.lock()) d->mapViewDidSelectAnnotationView(*this, *view);
}

void MKMapView::deselectAnnotation(const Ref<NSObject>& annotation, bool) {
    // This local reference keeps the view alive through the delegate call, even if the delegate
    // removes the annotation there.
    const auto view = viewForAnnotation(annotation);
    if (!view || selected_.lock() != annotation) return;
    selected_.reset();
    view->setSelected(false);
    if (auto d = delegate_.lock()) d->mapViewDidDeselectAnnotationView(*this, *view);
}

void MKMapView::setShowsUserLocation(bool on) {
    if (on == showsUserLocation_) return;
    // Set before anything else, so that once switched off a fix that still arrives is dropped by
    // updateUserLocation.
    showsUserLocation_ = on;
    if (on) {
        if (!locationFeed_) locationFeed_ = New<LocationFeed>(weakSelf<MKMapView>());
        locationManager_ = New<CLLocationManager>();
        // The manager gets only a weak delegate, so the map's own member must keep the feed alive.
        // The feed is kept across switching off and on, while the manager is made anew.
        locationManager_->setDelegate(Weak<CLLocationManagerDelegate>(locationFeed_));
        if (CLLocationManager::authorizationStatus() == CLAuthorizationStatus::NotDetermined) {
            locationManager_->requestWhenInUseAuthorization();
        }
        locationManager_->startUpdatingLocation();
        return;
    }
    if (locationManager_) locationManager_->stopUpdatingLocation();
    locationManager_ = nullptr;
    // The fix leaves the map with the display.
    if (selected_.lock() == userLocation_) deselectAnnotation(userLocation_, false);
    std::erase(annotations_, Ref<NSObject>(userLocation_));
    // Unlike other annotation views this one is not pooled; the first fix after switching on again
    // asks the delegate or builds a new view.
    std::erase_if(entries_, [&](const Entry& entry) {
        if (entry.annotation != userLocation_) return false;
        entry.view->removeFromSuperview();
        return true;
    });
    // Without this the old position would count as visible as soon as the display is switched on
    // again.
    userLocation_->setLocation(nullptr);
}

bool MKMapView::isUserLocationVisible() const { return showsUserLocation_ && userLocation_->location() != nullptr; }

void MKMapView::updateUserLocation(const Ref<CLLocation>& location) {
    if (!showsUserLocation_ || !location) return;
    // Stored before the delegate is asked for a view, so it can already read the fix from the
    // annotation.
    userLocation_->setLocation(location);
    // Only the first fix after switching on creates a view; later ones merely move it in the next
    // layout.
    if (!viewForAnnotation(userLocation_)) {
        const Ref<NSObject> annotation = userLocation_;
        Ref<MKAnnotationView> view;
        if (auto d = delegate_.lock()) view = d->mapViewViewForAnnotation(*this, annotation);
        if (!view) view = makeUserLocationView();
        view->setAnnotation(annotation);
        annotations_.push_back(annotation);
        entries_.push_back({annotation, view});
        addSubview(view);
    }
    setNeedsLayout();
    if (auto d = delegate_.lock()) d->mapViewDidUpdateUserLocation(*this, *userLocation_);
}

// Builds the parts without frames, because the ring's size depends on the scale;
// placeUserLocationView finds them by tag and sizes them on each layout. The ring is added first
// so that the dot lies on top.
Ref<MKAnnotationView> MKMapView::makeUserLocationView() const {
    auto view = New<MKAnnotationView>(userLocation_, kUserLocationReuseIdentifier);
    view->setCanShowCallout(false);
    auto ring = New<UIView>();
    ring->setBackgroundColor(UIColor::colorWithRed(0.0, 0.48, 1.0, 0.15));
    ring->setUserInteractionEnabled(false);
    ring->setTag(kUserLocationRingTag);
    view->addSubview(ring);
    auto dot = New<UIView>();
    dot->setBackgroundColor(UIColor::colorWithRed(0.0, 0.48, 1.0, 1));
    dot->layer()->setBorderColor(UIColor::whiteColor());
    dot->layer()->setBorderWidth(2);
    dot->layer()->setCornerRadius(kDotSize / 2);
    dot->setUserInteractionEnabled(false);
    dot->setTag(kUserLocationDotTag);
    view->addSubview(dot);
    return view;
}

CGPoint MKMapView::convertCoordinateToPoint(const CLLocationCoordinate2D& coordinate) const {
    const CGRect b = bounds();
    const MKMapUnitPoint centre = MKMapUnitPointForCoordinate(region_.center);
    const MKMapUnitPoint point = MKMapUnitPointForCoordinate(coordinate);
    // Points per map unit. The metres cancel out, leaving the inverse of the units per point: 400
    // points showing 1 degree of longitude, with the width deciding, give 144000, so a place 0.25
    // degrees east of the centre falls 100 points right of the middle. A view without width gives
    // 0, which puts every coordinate at the middle.
    const double perUnit = b.width() * metersPerPoint() > 0 ? MKMetersPerMapUnitAtLatitude(region_.center.latitude) /
                                                                   metersPerPoint()
                                                             : 0;
    return CGPoint{b.width() / 2 + (point.x - centre.x) * perUnit, b.height() / 2 + (point.y - centre.y) * perUnit};
}

CLLocationCoordinate2D MKMapView::convertPointToCoordinate(CGPoint point) const {
    const CGRect b = bounds();
    // The same scale as in convertCoordinateToPoint, so the two undo each other for latitudes
    // within the Mercator limit. metersPerPoint is above zero even for empty bounds, which keeps
    // this division sound.
    const double perUnit = MKMetersPerMapUnitAtLatitude(region_.center.latitude) / metersPerPoint();
    const MKMapUnitPoint centre = MKMapUnitPointForCoordinate(region_.center);
    return MKCoordinateForMapUnitPoint(
        MKMapUnitPoint{centre.x + (point.x - b.width() / 2) / perUnit, centre.y + (point.y - b.height() / 2) / perUnit});
}

double MKMapView::metersPerPoint() const {
    const CGRect b = bounds();
    const double width = b.width() > 0 ? b.width() : 1;
    const double height = b.height() > 0 ? b.height() : 1;
    const double lngDelta = region_.span.longitudeDelta > 0 ? region_.span.longitudeDelta : 1e-6;
    const double latDelta = region_.span.latitudeDelta > 0 ? region_.span.latitudeDelta : 1e-6;
    // Map units the span covers across and down; the larger need wins, so
    // the whole span fits.
    const double unitsAcross = lngDelta / 360;
    const CLLocationCoordinate2D c = region_.center;
    // Measured through the projection because a degree of latitude takes more map units the
    // farther it is from the equator.
    const double unitsDown = std::fabs(MKMapUnitPointForCoordinate({c.latitude - latDelta / 2, c.longitude}).y -
                                       MKMapUnitPointForCoordinate({c.latitude + latDelta / 2, c.longitude}).y);
    // A 400 by 200 view at the equator with a span of 1 by 1 degree needs 1/360 unit each way; the
    // height has fewer points for it and decides, giving about 556 metres per point.
    const double unitsPerPoint = std::max(unitsAcross / width, unitsDown / height);
    return std::max(unitsPerPoint, 1e-15) * MKMetersPerMapUnitAtLatitude(c.latitude);
}

// In that 400 by 200 example a quarter of the width is about 55600 m, so the grid is 50000 m.
// Rounding down keeps more than two fifths of the quarter, so lines stand between a tenth and a
// quarter of the width apart, unless the 1 m minimum applies.
double MKMapView::gridDistance() const { return MKRoundDistanceBelow(metersPerPoint() * bounds().width() / 4); }

std::string MKMapView::distanceText(double meters) {
    char text[32];
    if (meters >= 1000) {
        std::snprintf(text, sizeof text, "%g km", meters / 1000);
    } else {
        // %g drops trailing zeros, so 1500 reads "1.5 km" and 500 reads "500 m".
        std::snprintf(text, sizeof text, "%g m", meters);
    }
    return text;
}

void MKMapView::layoutGround() {
    const CGRect b = bounds();
    grid_->setFrame(b);
    // Iterates over a copy, as removing a line changes the grid's own list. The lines are rebuilt
    // on every layout.
    for (const auto& line : std::vector<Ref<UIView>>(grid_->subviews())) line->removeFromSuperview();
    const double step = gridDistance();
    const double pointsPerStep = step / metersPerPoint();
    // Below 4 points the lines would run together, and the loops would add a great many views.
    if (pointsPerStep >= 4) {
        // Lines through the centre's round place, so they stay put while the region holds.
        const Ref<UIColor> faint = UIColor::colorWithRed(0.8, 0.79, 0.76, 1);
        const CGFloat firstX = std::fmod(b.width() / 2, pointsPerStep);
        for (CGFloat x = firstX; x < b.width(); x += pointsPerStep) {
            auto line = New<UIView>(CGRect{x, 0, 0.5, b.height()});
            line->setBackgroundColor(faint);
            grid_->addSubview(line);
        }
        const CGFloat firstY = std::fmod(b.height() / 2, pointsPerStep);
        for (CGFloat y = firstY; y < b.height(); y += pointsPerStep) {
            auto line = New<UIView>(CGRect{0, y, b.width(), 0.5});
            line->setBackgroundColor(faint);
            grid_->addSubview(line);
        }
    }
    // The bar is one grid step long, which is what its label states. The limit matters when the 1
    // m minimum makes a step wider than the view; the later maximum keeps views narrower than both
    // margins from getting a negative width.
    const CGFloat barWidth = std::min<CGFloat>(pointsPerStep, b.width() - 2 * kScaleBarLeft);
    scaleBar_->setFrame(CGRect{kScaleBarLeft, b.height() - kScaleBarBottom - 2, std::max<CGFloat>(0, barWidth), 2});
    scaleLabel_->setText(distanceText(step));
    // Measured after the text is set, since the size depends on it.
    const CGSize label = scaleLabel_->intrinsicContentSize();
    scaleLabel_->setFrame(CGRect{kScaleBarLeft, scaleBar_->frame().minY() - label.height - 2, label.width, label.height});
}

void MKMapView::placeAnnotationView(const Entry& entry) {
    const auto* place = dynamic_cast<const MKAnnotation*>(entry.annotation.get());
    const CLLocationCoordinate2D coordinate = place->coordinate();
    // Resizes the view around its present centre; the centre itself is set below, as for any other
    // pin.
    if (entry.annotation == userLocation_) placeUserLocationView(*entry.view);
    const CGPoint point = convertCoordinateToPoint(coordinate);
    const CGPoint offset = entry.view->centerOffset();
    entry.view->setCenter(CGPoint{point.x + offset.x, point.y + offset.y});
    const std::string title = place->title();
    entry.view->setAccessibilityLabel((title.empty() ? std::string("pin") : title) + " " + coordinateText(coordinate));
}

void MKMapView::placeUserLocationView(MKAnnotationView& view) {
    auto ringView = view.viewWithTag(kUserLocationRingTag);
    auto dotView = view.viewWithTag(kUserLocationDotTag);
    // A view of the delegate's own is left as it is.
    if (!ringView || !dotView || !userLocation_->location()) return;
    // The ring is the fix's accuracy at the current scale, never smaller than the dot.
    const CGFloat ring = std::max<CGFloat>(
        kDotSize, static_cast<CGFloat>(2 * userLocation_->location()->horizontalAccuracy() / metersPerPoint()));
    const CGPoint centre = view.center();
    view.setFrame(CGRect{centre.x - ring / 2, centre.y - ring / 2, ring, ring});
    ringView->setFrame(CGRect{0, 0, ring, ring});
    ringView->layer()->setCornerRadius(ring / 2);
    dotView->setFrame(CGRect{(ring - kDotSize) / 2, (ring - kDotSize) / 2, kDotSize, kDotSize});
}

void MKMapView::layoutSubviews() {
    UIView::layoutSubviews();
    layoutGround();
    for (const auto& entry : entries_) placeAnnotationView(entry);
    // Pins stay above the ground, the scale bar above the pins.
    bringSubviewToFront(scaleBar_);
    bringSubviewToFront(scaleLabel_);
}

void MKMapView::tapAt(CGPoint point) {
    // The front-most pin under the finger; the bare ground deselects.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->view->isHidden() && it->view->frame().contains(point)) {
            // Returns at once, because the delegate may change the entries during the call and
            // leave the iterator invalid. A tap on the selected pin lands here too and leaves it
            // selected.
            selectAnnotation(it->annotation, true);
            return;
        }
    }
    if (auto selected = selected_.lock()) deselectAnnotation(selected, true);
}
