/*
 * Shows an arrow and a state text in a centred row, the time of the last update below, and a
 * spinning image in the arrow's place during a refresh. prepare sets the texts and fonts,
 * placeSubviews computes the positions, and setState swaps and animates the two images. The image
 * views are made on first use and owned by the header's view tree, with only weak references kept
 * here. Whether the loading image is hidden also serves as the record of whether it spins, so show
 * and hide it through the start and stop methods.
 */
#include "list/OVRefreshHeader.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "storage/NSBundle.h"
#include "uikit/CABasicAnimation.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
// What stands in for an image the bundle lacks, so that it still shows.
constexpr CGSize kRefreshMissingImageSize{20, 20};

std::string refreshStateTitle(const std::string& text) {
    // The text is its own lookup key and its own fallback, so a missing translation shows the
    // original text.
    return NSBundle::mainBundle()->localizedString(text, text);
}
}  // namespace

void OVRefreshHeader::prepare() {
    RefreshStateHeader::prepare();
    CGRect f = frame();
    // The negative y places the header right above the content, where it shows only when the list
    // is pulled.
    setFrame(CGRect{f.origin.x, -kHeaderHeight, f.width(), kHeaderHeight});
    setTitle(refreshStateTitle("下拉刷新"), RefreshState::Idle);
    setTitle(refreshStateTitle("松开刷新"), RefreshState::Pulling);
    setTitle(refreshStateTitle("正在刷新"), RefreshState::Refreshing);
    stateLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x0099ff"));
    stateLabel()->setFont(UIFont::systemFontOfSize(10));
    lastUpdatedTimeLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x84a4b9"));
    lastUpdatedTimeLabel()->setFont(UIFont::systemFontOfSize(10));
    // Hidden from the start, because startLoadingAnimation takes a visible image for one that
    // already spins and returns.
    loadingView()->setHidden(true);
}

Ref<UIImageView> OVRefreshHeader::makeImageView(const char* name) {
    auto imageView = New<UIImageView>(UIImage_Orvyn::ovImageNamed(name));
    // Records the name of an image that could not be loaded; placeSubviews then gives the view a
    // fixed size instead of none.
    if (!imageView->image()) imageView->setMissingImageName(name);
    addSubview(imageView);
    return imageView;
}

Ref<UIImageView> OVRefreshHeader::arrowView() {
    // The superview keeps the image view alive. Once that has let it go, the lock fails and a new
    // one is made.
    auto view = arrowView_.lock();
    if (!view) {
        view = makeImageView("refresh_header_arrow");
        arrowView_ = view;
    }
    return view;
}

Ref<UIImageView> OVRefreshHeader::loadingView() {
    auto view = loadingView_.lock();
    if (!view) {
        view = makeImageView("refresh_header_loading");
        loadingView_ = view;
    }
    return view;
}

void OVRefreshHeader::placeSubviews() {
    RefreshStateHeader::placeSubviews();
    const CGFloat width = bounds().width();
    auto label = stateLabel();
    // The row is centred from the label's size, so the label has to fit its current text first.
    label->sizeToFit();
    auto imageSize = [](const Ref<UIImageView>& v) {
        return v->image() ? v->image()->size() : kRefreshMissingImageSize;
    };
    auto arrow = arrowView();
    const CGSize arrowSize = imageSize(arrow);
    const CGSize labelSize = label->bounds().size;
    // With a width of 320, a 20-point arrow and a 40-point label, arrowX is (320 - 20 - 40 - 5) *
    // 0.5 = 127.5; the label starts at 152.5 and ends at 192.5, which leaves 127.5 on the right as
    // well.
    const CGFloat arrowX = (width - arrowSize.width - labelSize.width - 5) * 0.5;
    // The arrow may be turned: place it through bounds and centre.
    arrow->setBounds(CGRect{0, 0, arrowSize.width, arrowSize.height});
    arrow->setCenter(CGPoint{arrowX + arrowSize.width * 0.5, 5 + arrowSize.height * 0.5});
    // Centres the label on the arrow's height: for heights of 20 and 12 its y is 5 + 4 = 9.
    label->setFrame(CGRect{arrowX + arrowSize.width + 5, 5 + (arrowSize.height - labelSize.height) * 0.5,
                           labelSize.width, labelSize.height});
    auto loading = loadingView();
    const CGSize loadingSize = imageSize(loading);
    loading->setBounds(CGRect{0, 0, loadingSize.width, loadingSize.height});
    // Both images share one centre, so the change from arrow to spinner happens in place.
    loading->setCenter(arrow->center());
    auto updated = lastUpdatedTimeLabel();
    CGRect u = updated->frame();
    updated->setFrame(CGRect{u.origin.x, bounds().height() - 20, u.width(), 20});
}

void OVRefreshHeader::startLoadingAnimation() {
    auto loading = loadingView();
    // Already visible means already spinning; a second animation would start the turn over.
    if (!loading->isHidden()) return;
    loading->setHidden(false);
    auto rotation = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
    // One full turn in radians, so each repeat ends where the next begins and the spin shows no
    // jump.
    rotation->setToValue(static_cast<double>(6.2831855f));
    rotation->setDuration(0.6);
    rotation->setRepeatCount(CAAnimationRepeatForever);
    loading->layer()->addAnimation(rotation, kRotationAnimationKey);
}

void OVRefreshHeader::stopLoaingAnimation() {
    auto loading = loadingView();
    if (loading->isHidden()) return;
    loading->setHidden(true);
    // The endless rotation has to be removed by hand, as hiding the view does not end it.
    loading->layer()->removeAllAnimations();
}

void OVRefreshHeader::setState(RefreshState state) {
    // Read before the base call changes it: the idle branches below depend on the state that was
    // left.
    const RefreshState old = this->state();
    if (state == old) return;
    RefreshStateHeader::setState(state);
    if (this->state() != state) return;  // the refreshing block already ended it
    auto arrow = arrowView();
    auto loading = loadingView();
    if (state == RefreshState::Refreshing) {
        // An earlier fade may have left the image transparent.
        loading->setAlpha(1);
        startLoadingAnimation();
        arrow->setHidden(true);
    } else if (state == RefreshState::Pulling) {
        stopLoaingAnimation();
        arrow->setHidden(false);
        UIView::animateWithDuration(kArrowTurnDuration, [&] {
            // A hair less than half a turn, so the arrow has a definite shorter way and turns back
            // along the same side; at exactly half a turn both directions are equally long.
            arrow->setTransform(CGAffineTransform::makeRotation(0.000001 - M_PI));
        });
    } else if (state == RefreshState::Idle && old == RefreshState::Refreshing) {
        // The arrow is hidden during a refresh, so it is turned back without animation, ready for
        // when it reappears.
        arrow->setTransform(CGAffineTransform::identity());
        // The completion runs after this method has returned and must not keep the header alive,
        // so it takes a weak reference by value, while the animation blocks run at once and can
        // use the locals.
        Weak<OVRefreshHeader> weak = weakSelf<OVRefreshHeader>();
        UIView::animateWithDuration(
            kLoadingFadeDuration, [&] { loading->setAlpha(0); },
            [weak](bool) {
                auto self = weak.lock();
                // A new pull during the fade owns the views now.
                if (!self || self->state() != RefreshState::Idle) return;
                // Alpha goes back to full for the next refresh; from here on the hidden flag alone
                // keeps the image out of sight.
                self->loadingView()->setAlpha(1);
                self->stopLoaingAnimation();
                self->arrowView()->setHidden(false);
            });
    } else if (state == RefreshState::Idle) {
        // Reached when a pull is let go before it triggers a refresh: the arrow is on screen, so
        // it turns back visibly.
        stopLoaingAnimation();
        arrow->setHidden(false);
        UIView::animateWithDuration(kArrowTurnDuration,
                                    [&] { arrow->setTransform(CGAffineTransform::identity()); });
    }
}
