#pragma once
// A map without tiles: a pale ground with a faint grid at a round distance
// chosen from the span and a scale bar naming it, showing a region (centre
// and span) through the spherical Mercator projection; the whole span fits
// in the bounds. Annotations stand where their coordinates fall, each with
// the view its delegate gives (reused by identifier; a plain pin without
// one), centred on its point plus centerOffset. A tap on an annotation's view
// selects it (and deselects the one before), a tap on the bare ground
// deselects; both reach the delegate. With showsUserLocation the map follows
// the device's location service: the fix is a blue dot with its accuracy
// ring, kept in userLocation (an annotation of the map) and reported to the
// delegate. Animated region changes run on the run loop's clock. Each pin's
// accessibility label names its title and coordinate, so the text tree lists
// them. Main thread only.
#include <map>
#include <vector>

#include "core/RunLoop.h"
#include "device/map/MKGeometry.h"
#include "uikit/UIView.h"

class CLLocationManager;
class MKAnnotation;
class MKAnnotationView;
class MKMapView;
class MKUserLocation;
class UILabel;

class MKMapViewDelegate {
public:
    virtual ~MKMapViewDelegate() = default;
    // Null: the map's plain pin (or, for the user location, the blue dot).
    virtual Ref<MKAnnotationView> mapViewViewForAnnotation(MKMapView& /*mapView*/, const Ref<NSObject>& /*annotation*/) {
        return nullptr;
    }
    virtual void mapViewDidSelectAnnotationView(MKMapView& /*mapView*/, MKAnnotationView& /*view*/) {}
    virtual void mapViewDidDeselectAnnotationView(MKMapView& /*mapView*/, MKAnnotationView& /*view*/) {}
    virtual void mapViewDidUpdateUserLocation(MKMapView& /*mapView*/, MKUserLocation& /*userLocation*/) {}
};

class MKMapView : public UIView {
public:
    static constexpr double kRegionAnimationDuration = 0.3;
    static constexpr double kRegionAnimationStep = 1.0 / 30;
    static constexpr const char* kUserLocationReuseIdentifier = "MKUserLocation";

    ~MKMapView() override;

    Weak<MKMapViewDelegate> delegate() const { return delegate_; }
    void setDelegate(Weak<MKMapViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The region shown now (while animating: the one on the way).
    const MKCoordinateRegion& region() const { return region_; }
    void setRegion(const MKCoordinateRegion& region);
    // Animated: the region moves there over kRegionAnimationDuration seconds
    // of the run loop's clock. A new change stops a running one.
    void setRegion(const MKCoordinateRegion& region, bool animated);
    bool isAnimatingRegion() const { return animation_.has_value(); }

    // Objects that are not MKAnnotations are left out; so is the user
    // location, which only the map adds and removes.
    void addAnnotation(const Ref<NSObject>& annotation);
    void addAnnotations(const std::vector<Ref<NSObject>>& annotations);
    void removeAnnotation(const Ref<NSObject>& annotation);
    void removeAnnotations(const std::vector<Ref<NSObject>>& annotations);
    // In the order added; the user location among them once it has a fix.
    const std::vector<Ref<NSObject>>& annotations() const { return annotations_; }
    // The annotation's view; null for an annotation not on the map.
    Ref<MKAnnotationView> viewForAnnotation(const Ref<NSObject>& annotation) const;
    // A view that left the map with its annotation, for the delegate to
    // reuse; null when none with that identifier is waiting.
    Ref<MKAnnotationView> dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier);

    std::vector<Ref<NSObject>> selectedAnnotations() const;
    void selectAnnotation(const Ref<NSObject>& annotation, bool animated);
    void deselectAnnotation(const Ref<NSObject>& annotation, bool animated);

    // ---- the user's position ----
    bool showsUserLocation() const { return showsUserLocation_; }
    // On: asks for permission (when in use) and starts the location service.
    void setShowsUserLocation(bool on);
    const Ref<MKUserLocation>& userLocation() const { return userLocation_; }
    // Whether a fix is shown.
    bool isUserLocationVisible() const;
    // What the location service hands over (also the stand-in device's fixes).
    void updateUserLocation(const Ref<CLLocation>& location);

    // Where a coordinate falls in the view, and back.
    CGPoint convertCoordinateToPoint(const CLLocationCoordinate2D& coordinate) const;
    CLLocationCoordinate2D convertPointToCoordinate(CGPoint point) const;
    // Metres per point along the centre's parallel.
    double metersPerPoint() const;

    // The grid's spacing in metres (a round distance about a quarter of the
    // width), and the scale bar's text ("500 m", "2 km").
    double gridDistance() const;
    static std::string distanceText(double meters);
    const Ref<UILabel>& scaleLabel() const { return scaleLabel_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    struct Entry {
        Ref<NSObject> annotation;
        Ref<MKAnnotationView> view;
    };
    struct RegionAnimation {
        MKCoordinateRegion from;
        MKCoordinateRegion to;
        double start = 0;
        RunLoop::TaskId task{};
    };
    class LocationFeed;

    void tapAt(CGPoint point);
    void placeAnnotationView(const Entry& entry);
    void placeUserLocationView(MKAnnotationView& view);
    void layoutGround();
    void stepRegionAnimation();
    void stopRegionAnimation();
    Ref<MKAnnotationView> makeUserLocationView() const;

    Weak<MKMapViewDelegate> delegate_;
    MKCoordinateRegion region_{{0, 0}, {1, 1}};
    std::vector<Ref<NSObject>> annotations_;
    std::vector<Entry> entries_;
    std::map<std::string, std::vector<Ref<MKAnnotationView>>> reusable_;
    Weak<NSObject> selected_;
    std::optional<RegionAnimation> animation_;

    Ref<UIView> grid_;
    Ref<UIView> scaleBar_;
    Ref<UILabel> scaleLabel_;

    bool showsUserLocation_ = false;
    Ref<MKUserLocation> userLocation_;
    Ref<CLLocationManager> locationManager_;
    Ref<LocationFeed> locationFeed_;
};
