/*
 * Puts the player's own view and an exit button on a black page, and closes the page through a
 * notification. The button dismisses nothing itself: it finishes playback, and the observer
 * registered in didInit then dismisses the page, so both ways out share one path.
 */
#include "device/movieplayer/MPMoviePlayerViewController.h"

#include "core/NSNotificationCenter.h"
#include "device/movieplayer/MPMoviePlayerController.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIView.h"

MPMoviePlayerViewController::MPMoviePlayerViewController(std::string contentURL)
    : moviePlayer_(New<MPMoviePlayerController>(std::move(contentURL))) {}

MPMoviePlayerViewController::~MPMoviePlayerViewController() {
    // The observer was registered under this address, so it is removed before the address can be
    // reused.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void MPMoviePlayerViewController::didInit() {
    UIViewController::didInit();
    Weak<MPMoviePlayerViewController> weak = selfRef<MPMoviePlayerViewController>();
    // Passing the player as the notification's object keeps another player's finish from closing
    // this page. The block holds the page weakly and does not extend its life.
    NSNotificationCenter::defaultCenter().addObserver(
        this, MPMoviePlayerPlaybackDidFinishNotification, moviePlayer_.get(), [weak](const NSNotification&) {
            auto self = weak.lock();
            // Without a presenter there is nothing to dismiss, so the notification is ignored.
            if (self && self->presentingViewController()) self->dismissViewControllerAnimated(true);
        });
}

void MPMoviePlayerViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::blackColor());
    const Ref<UIView>& playerView = moviePlayer_->view();
    playerView->setFrame(view()->bounds());
    playerView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(playerView);

    doneButton_ = New<UIButton>();
    doneButton_->setTitle(kDoneTitle, UIControlStateNormal);
    doneButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    doneButton_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    doneButton_->setAccessibilityIdentifier("moviePlayerDone");
    Weak<MPMoviePlayerController> player = moviePlayer_;
    doneButton_->addTarget(
        moviePlayer_,
        [player](UIControl&, UIEvent*) {
            if (auto p = player.lock()) p->finishPlayback(MPMovieFinishReason::UserExited);
        },
        UIControlEventTouchUpInside);
    view()->addSubview(doneButton_);
}

void MPMoviePlayerViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    // The button is null until viewDidLoad creates it.
    if (doneButton_) doneButton_->setFrame(CGRect{10, 20, 60, 30});
}
