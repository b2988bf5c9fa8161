#pragma once
// A map without tiles: a plain surface showing a region (centre and span in
// degrees) on which annotations stand where their coordinates fall. The
// delegate gives each annotation its view (a plain pin without one); a tap
// on an annotation's view selects it (and deselects the one before), a tap
// on the bare map deselects. Main thread only.
#include <optional>
#include <vector>

#include "device/location/CLLocation.h"
#include "uikit/UIView.h"

class MKAnnotation;
class MKAnnotationView;
class MKMapView;

struct MKCoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct MKCoordinateRegion {
    CLLocationCoordinate2D center;
    MKCoordinateSpan span;
};

class MKMapViewDelegate {
public:
    virtual ~MKMapViewDelegate() = default;
    // Null: the map's plain pin.
    virtual Ref<MKAnnotationView> mapViewViewForAnnotation(MKMapView& /*mapView*/, const Ref<NSObject>& /*annotation*/) {
        return nullptr;
    }
    virtual void mapViewDidSelectAnnotationView(MKMapView& /*mapView*/, MKAnnotationView& /*view*/) {}
    virtual void mapViewDidDeselectAnnotationView(MKMapView& /*mapView*/, MKAnnotationView& /*view*/) {}
};

class MKMapView : public UIView {
public:
    Weak<MKMapViewDelegate> delegate() const { return delegate_; }
    void setDelegate(Weak<MKMapViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const MKCoordinateRegion& region() const { return region_; }
    void setRegion(const MKCoordinateRegion& region);

    // Objects that are not MKAnnotations are left out.
    void addAnnotation(const Ref<NSObject>& annotation);
    void addAnnotations(const std::vector<Ref<NSObject>>& annotations);
    void removeAnnotation(const Ref<NSObject>& annotation);
    void removeAnnotations(const std::vector<Ref<NSObject>>& annotations);
    const std::vector<Ref<NSObject>>& annotations() const { return annotations_; }
    // The annotation's view; null for an annotation not on the map.
    Ref<MKAnnotationView> viewForAnnotation(const Ref<NSObject>& annotation) const;

    std::vector<Ref<NSObject>> selectedAnnotations() const;
    void selectAnnotation(const Ref<NSObject>& annotation, bool animated);
    void deselectAnnotation(const Ref<NSObject>& annotation, bool animated);

    // Where a coordinate falls in the view (north up, linear in degrees).
    CGPoint convertCoordinateToPoint(const CLLocationCoordinate2D& coordinate) const;

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    struct Entry {
        Ref<NSObject> annotation;
        Ref<MKAnnotationView> view;
    };
    void tapAt(CGPoint point);

    Weak<MKMapViewDelegate> delegate_;
    MKCoordinateRegion region_{{0, 0}, {1, 1}};
    std::vector<Ref<NSObject>> annotations_;
    std::vector<Entry> entries_;
    Weak<NSObject> selected_;
};
