/*
 * Adds the spinning image to the automatic footer and ties it to the refresh state. The image view
 * is made lazily, by the first layout or state change that needs it, and setState starts or stops
 * it. A style change throws the view away and asks for a layout, which makes and places a new one.
 */
#include "list/OVMoreFooter.h"

#include "6_util/UIColor+HexString.h"
#include "list/OVActivityIndicator.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVMoreFooter::prepare() {
    RefreshAutoStateFooter::prepare();
    setActivityIndicatorViewStyle(2);
    // Set once: setting them in every layout would ask for another layout.
    stateLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x0099ff"));
    stateLabel()->setFont(UIFont::systemFontOfSize(12));
}

void OVMoreFooter::setActivityIndicatorViewStyle(std::int64_t style) {
    activityIndicatorViewStyle_ = style;
    // The old view must leave the footer before the reference is dropped, or it would stay on
    // screen beside its successor.
    if (loadingView_) loadingView_->removeFromSuperview();
    loadingView_ = nullptr;
    setNeedsLayout();
}

Ref<OVActivityIndicator> OVMoreFooter::loadingView() {
    if (!loadingView_) {
        loadingView_ = New<OVActivityIndicator>(CGRect{0, 0, kLoadingViewSize.width, kLoadingViewSize.height});
        loadingView_->setIndicatorImageName("refresh_header_loading");
        addSubview(loadingView_);
        setIgnoredScrollViewContentInsetBottom(44);
        // A view made in the middle of a load has missed the state change that starts the
        // spinning, so it catches up here.
        if (state() == RefreshState::Refreshing) loadingView_->startAnimating();
    }
    return loadingView_;
}

void OVMoreFooter::placeSubviews() {
    RefreshAutoStateFooter::placeSubviews();
    const CGRect b = bounds();
    // With a width of 320 the image is centred at 60, left of the text, or at 160 when the
    // refreshing title is hidden.
    const CGFloat x = isRefreshingTitleHidden() ? b.width() * 0.5 : b.width() * 0.5 - kLoadingViewLeftOfCentre;
    loadingView()->setCenter(CGPoint{x, b.height() * 0.5});
}

void OVMoreFooter::setState(RefreshState state) {
    // Setting the same state again must not restart the image.
    if (state == this->state()) return;
    RefreshAutoStateFooter::setState(state);
    // The refreshing block may already have ended the load: follow the
    // state as it is now.
    const RefreshState now = this->state();
    if (now == RefreshState::Idle || now == RefreshState::NoMoreData) {
        loadingView()->stopAnimating();
    } else if (now == RefreshState::Refreshing) {
        loadingView()->startAnimating();
    }
}
