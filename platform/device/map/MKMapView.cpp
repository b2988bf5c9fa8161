#include "device/map/MKMapView.h"

#include <algorithm>

#include "device/map/MKAnnotation.h"
#include "device/map/MKAnnotationView.h"
#include "uikit/UIColor.h"
#include "uikit/UITapGestureRecognizer.h"

void MKMapView::didInit() {
    UIView::didInit();
    // No tiles: the land is one colour.
    setBackgroundColor(UIColor::colorWithRed(0.93, 0.92, 0.89, 1));
    setClipsToBounds(true);
    Weak<MKMapView> weak = weakSelf<MKMapView>();
    addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer& tap) {
        if (auto self = weak.lock()) self->tapAt(tap.locationInView(self.get()));
    }));
}

void MKMapView::setRegion(const MKCoordinateRegion& region) {
    region_ = region;
    setNeedsLayout();
}

void MKMapView::addAnnotation(const Ref<NSObject>& annotation) {
    if (!dynamic_cast<MKAnnotation*>(annotation.get())) return;
    if (std::find(annotations_.begin(), annotations_.end(), annotation) != annotations_.end()) return;
    annotations_.push_back(annotation);
    Ref<MKAnnotationView> view;
    if (auto d = delegate_.lock()) view = d->mapViewViewForAnnotation(*this, annotation);
    if (!view) {
        view = New<MKAnnotationView>(annotation, "pin");
        view->setFrame(CGRect{0, 0, 16, 16});
        view->setBackgroundColor(UIColor::redColor());
    }
    view->setAnnotation(annotation);
    entries_.push_back({annotation, view});
    addSubview(view);
    setNeedsLayout();
}

void MKMapView::addAnnotations(const std::vector<Ref<NSObject>>& annotations) {
    for (const auto& annotation : annotations) addAnnotation(annotation);
}

void MKMapView::removeAnnotation(const Ref<NSObject>& annotation) {
    if (selected_.lock() == annotation) deselectAnnotation(annotation, false);
    std::erase(annotations_, annotation);
    std::erase_if(entries_, [&](const Entry& entry) {
        if (entry.annotation != annotation) return false;
        entry.view->removeFromSuperview();
        return true;
    });
}

void MKMapView::removeAnnotations(const std::vector<Ref<NSObject>>& annotations) {
    for (const auto& annotation : annotations) removeAnnotation(annotation);
}

Ref<MKAnnotationView> MKMapView::viewForAnnotation(const Ref<NSObject>& annotation) const {
    for (const auto& entry : entries_) {
        if (entry.annotation == annotation) return entry.view;
    }
    return nullptr;
}

std::vector<Ref<NSObject>> MKMapView::selectedAnnotations() const {
    if (auto selected = selected_.lock()) return {selected};
    return {};
}

void MKMapView::selectAnnotation(const Ref<NSObject>& annotation, bool animated) {
    const auto view = viewForAnnotation(annotation);
    if (!view || selected_.lock() == annotation) return;
    if (auto previous = selected_.lock()) deselectAnnotation(previous, animated);
    selected_ = annotation;
    view->setSelected(true);
    if (auto d = delegate_.lock()) d->mapViewDidSelectAnnotationView(*this, *view);
}

void MKMapView::deselectAnnotation(const Ref<NSObject>& annotation, bool) {
    const auto view = viewForAnnotation(annotation);
    if (!view || selected_.lock() != annotation) return;
    selected_.reset();
    view->setSelected(false);
    if (auto d = delegate_.lock()) d->mapViewDidDeselectAnnotationView(*this, *view);
}

CGPoint MKMapView::convertCoordinateToPoint(const CLLocationCoordinate2D& coordinate) const {
    const CGRect b = bounds();
    const double lngSpan = region_.span.longitudeDelta > 0 ? region_.span.longitudeDelta : 1;
    const double latSpan = region_.span.latitudeDelta > 0 ? region_.span.latitudeDelta : 1;
    return CGPoint{b.width() / 2 + (coordinate.longitude - region_.center.longitude) / lngSpan * b.width(),
                   b.height() / 2 - (coordinate.latitude - region_.center.latitude) / latSpan * b.height()};
}

void MKMapView::layoutSubviews() {
    UIView::layoutSubviews();
    for (const auto& entry : entries_) {
        const auto* place = dynamic_cast<const MKAnnotation*>(entry.annotation.get());
        const CGPoint point = convertCoordinateToPoint(place->coordinate());
        const CGPoint offset = entry.view->centerOffset();
        entry.view->setCenter(CGPoint{point.x + offset.x, point.y + offset.y});
    }
}

void MKMapView::tapAt(CGPoint point) {
    // The front-most pin under the finger; the bare map deselects.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->view->isHidden() && it->view->frame().contains(point)) {
            selectAnnotation(it->annotation, true);
            return;
        }
    }
    if (auto selected = selected_.lock()) deselectAnnotation(selected, true);
}
