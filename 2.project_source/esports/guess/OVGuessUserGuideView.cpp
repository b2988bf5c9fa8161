/*
 * Builds a full-screen overlay once, in didInit, from three layers: a dimmed toolbar, a paging
 * scroll view with two pictures and a button under it. A tap on the backdrop and a press of the
 * button both end in tapForShutAction, which passes the event to the owner's callback. The view
 * keeps no state of its own about the closing and stays on screen until the owner takes it away.
 */
#include "esports/guess/OVGuessUserGuideView.h"

#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIToolbar.h"

OVGuessUserGuideView::OVGuessUserGuideView(const CGRect& frame) : OVView(frame) {}

void OVGuessUserGuideView::didInit() {
    OVView::didInit();
    // Sizes come from the screen, not from this view's frame, so the layout fits only when the
    // overlay covers the screen. On 320 × 568 the scroll view is 280 × 318 and ends at 368, which
    // puts the button at 383.
    const CGSize screen = UIScreen::mainScreen()->bounds().size;
    const double pageWidth = screen.width - 40;
    // The view owns the controls that hold these handlers, so a strong reference in them would
    // keep it alive for good.
    Weak<OVGuessUserGuideView> weak = weakSelf<OVGuessUserGuideView>();

    bgView_ = New<UIToolbar>();
    bgView_->setBackgroundColor(UIColor::blackColor());  // the black bar style
    bgView_->setAlpha(0.8);
    bgView_->setUserInteractionEnabled(true);
    bgView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapForShutAction();
    }));
    adsScroll_ = New<UIScrollView>(CGRect{20, 50, pageWidth, screen.height - 250});
    adsScroll_->setShowsHorizontalScrollIndicator(false);
    adsScroll_->setShowsVerticalScrollIndicator(false);
    adsScroll_->setPagingEnabled(true);
    adsScroll_->setBounces(false);
    const char* pictures[] = {"guess_guide_one@2x.png", "guess_guide_two@2x.png"};
    for (int i = 0; i < 2; ++i) {
        auto picture = New<UIImageView>(UIImage_Orvyn::ovImageNamed(pictures[i]));
        picture->setFrame(CGRect{i * pageWidth, 0, pageWidth, screen.height - 250});
        adsScroll_->addSubview(picture);
    }
    // Paging moves by the scroll view's own width, so each picture must be exactly pageWidth wide:
    // 280 and 560 in all on a 320-point screen. The zero height rules out vertical scrolling.
    adsScroll_->setContentSize(CGSize{2 * pageWidth, 0});
    shutBtn_ = New<UIButton>();
    shutBtn_->setTitle("我知道了", UIControlStateNormal);
    shutBtn_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    UILabel_ChainSetters::fontSize(shutBtn_->titleLabel(), 14);
    shutBtn_->layer()->setCornerRadius(20);
    shutBtn_->setClipsToBounds(true);
    shutBtn_->layer()->setBorderColor(UIColor::whiteColor());
    shutBtn_->layer()->setBorderWidth(2);
    shutBtn_->addTarget(
        Weak<NSObject>(weak),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->tapForShutAction();
        },
        UIControlEventTouchUpInside);

    // Later subviews lie on top; the backdrop must go in first or it would cover the pictures and
    // take the button's touches.
    addSubview(bgView_);
    addSubview(adsScroll_);
    addSubview(shutBtn_);
    makeConstraints(bgView_, [&](ConstraintMaker& make) { make.edges().equalTo(selfRef<UIView>()); });
    makeConstraints(shutBtn_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(adsScroll_);
        make.top().equalTo(adsScroll_->layoutBottom()).offset(15);
        make.size().equalTo(CGSize{150, 40});
    });
}

void OVGuessUserGuideView::tapForShutAction() {
    if (tapForShut) tapForShut();
}
