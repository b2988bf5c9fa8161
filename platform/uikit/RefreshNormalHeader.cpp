/*
 * Adds an arrow and a spinner to the state header and keeps them in step with the refresh state.
 * Both share one centre, so setState shows one and hides the other. The base class runs first in
 * each override: it creates the labels that placeSubviews measures, and it may run the refreshing
 * block before setState touches the views here.
 */
#include "uikit/RefreshNormalHeader.h"

#include <algorithm>
#include <cmath>

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void RefreshNormalHeader::prepare() {
    RefreshStateHeader::prepare();
    arrowView_ = New<UIImageView>(CGRect{0, 0, 15, 40});
    arrowView_->setImage(UIImage::imageNamed(kArrowImageName));
    if (!arrowView_->image()) arrowView_->setMissingImageName(kArrowImageName);
    addSubview(arrowView_);
    loadingView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    // Stopping the spinner is then enough to hide it, so setState never hides it itself.
    loadingView_->setHidesWhenStopped(true);
    addSubview(loadingView_);
}

void RefreshNormalHeader::placeSubviews() {
    RefreshStateHeader::placeSubviews();
    // Left of the centred texts, 20 points from the wider of the two.
    const CGFloat textWidth = std::max(stateLabel()->sizeThatFits(CGSize{}).width,
                                       lastUpdatedTimeLabel()->isHidden()
                                           ? 0
                                           : lastUpdatedTimeLabel()->sizeThatFits(CGSize{}).width);
    // The point is the centre of both views, not their edge. With a width of 320 and a wider text
    // of 100, x is 160 - 50 - 20 = 90.
    const CGPoint center{bounds().width() * 0.5 - textWidth * 0.5 - 20, bounds().height() * 0.5};
    arrowView_->setCenter(center);
    // The spinner gets its size before its centre, so that it is centred at its final size.
    loadingView_->sizeToFit();
    loadingView_->setCenter(center);
}

void RefreshNormalHeader::setState(RefreshState state) {
    const RefreshState old = this->state();
    if (state == old) return;
    RefreshStateHeader::setState(state);
    // In that case the nested call has already set the views for the newer state; going on would
    // start the spinner again with nothing left to stop it.
    if (this->state() != state) return;  // the refreshing block already ended it
    if (state == RefreshState::Idle) {
        loadingView_->stopAnimating();
        arrowView_->setHidden(false);
        UIView::animateWithDuration(kArrowDuration, [this] { arrowView_->setTransform(CGAffineTransform()); });
    } else if (state == RefreshState::Pulling) {
        loadingView_->stopAnimating();
        arrowView_->setHidden(false);
        UIView::animateWithDuration(kArrowDuration, [this] {
            // A hair less than half a turn. At exactly half a turn both directions are equally
            // short, so the tiny offset settles which way the arrow swings and lets it return the
            // same way.
            arrowView_->setTransform(CGAffineTransform::makeRotation(0.000001 - M_PI));
        });
    } else if (state == RefreshState::Refreshing) {
        arrowView_->setHidden(true);
        loadingView_->startAnimating();
    }
}
