/*
 * Shows an annotation's picture in a single image view that layout keeps as large as the
 * annotation view.
 */
#include "device/map/MKAnnotationView.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

MKAnnotationView::MKAnnotationView(Ref<NSObject> annotation, std::string reuseIdentifier)
    : annotation_(std::move(annotation)), reuseIdentifier_(std::move(reuseIdentifier)) {}

void MKAnnotationView::didInit() {
    UIView::didInit();
    // The picture accessors use this view without a null test, so they must not be called before
    // didInit has run.
    imageView_ = New<UIImageView>();
    addSubview(imageView_);
}

Ref<UIImage> MKAnnotationView::image() const { return imageView_->image(); }

void MKAnnotationView::setImage(const Ref<UIImage>& image) {
    imageView_->setImage(image);
    const CGSize size = image ? image->size() : CGSize{0, 0};
    // The centre is read before the frame changes, so the view stays on its point. A 20 by 30
    // picture centred at (100, 100) gets the origin (90, 85); a null picture shrinks the view to
    // nothing at that point.
    const CGPoint centre = center();
    setFrame(CGRect{centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height});
}

void MKAnnotationView::layoutSubviews() {
    UIView::layoutSubviews();
    imageView_->setFrame(bounds());
}
