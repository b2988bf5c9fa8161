#include "99_im/video/PlayVideoViewController.h"

#include "6_util/UIImage+Orvyn.h"
#include "core/NSNotificationCenter.h"
#include "device/capture/MovieItemPlayer.h"
#include "device/capture/MoviePlayerItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITapGestureRecognizer.h"

PlayVideoViewController::~PlayVideoViewController() { stopObservingEnd(); }

void PlayVideoViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::colorWithRed(29 / 255.0, 30 / 255.0, 32 / 255.0, 1));
    const CGRect bounds = view()->bounds();
    const double w = bounds.size.width;
    auto container = New<UIView>(CGRect{0, (bounds.size.height - w) / 2, w, w});
    container->setAccessibilityLabel("播放或暂停");
    view()->addSubview(container);
    playerItem_ = New<MoviePlayerItem>(videoURL_);
    player_ = New<MovieItemPlayer>(playerItem_);
    playerLayer_ = New<UIImageView>(CGRect{0, 0, w, w});
    playerLayer_->setContentMode(UIViewContentMode::ScaleAspectFit);
    playerLayer_->setImage(playerItem_->firstFrame());
    container->addSubview(playerLayer_);
    Weak<PlayVideoViewController> weak = weakSelf<PlayVideoViewController>();
    container->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->playOrPause();
    }));
    pressPlayButton();
    observeEnd();
    playImg_ = New<UIImageView>(CGRect{0, 0, 46.5, 46.5});
    playImg_->setCenter(CGPoint{w / 2, w / 2});
    playImg_->setImage(UIImage_Orvyn::ovImageNamed("post_video_play.png"));
    playImg_->setHidden(true);
    container->addSubview(playImg_);

    const auto button = [this, weak](const char* title, CGRect frame, void (PlayVideoViewController::*action)()) {
        auto b = UIButton::buttonWithType(UIButtonType::Custom);
        b->setTitle(title, UIControlStateNormal);
        b->setFrame(frame);
        b->addTarget(
            selfRef<PlayVideoViewController>(),
            [weak, action](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) ((*self).*action)();
            },
            UIControlEventTouchUpInside);
        view()->addSubview(b);
        return b;
    };
    doneButton_ =
        button("确认", CGRect{w - 10 - 60, bounds.size.height - 10 - 60, 60, 60}, &PlayVideoViewController::doneClick);
    backButton_ = button("返回", CGRect{10, bounds.size.height - 10 - 60, 60, 60}, &PlayVideoViewController::backClick);
}

void PlayVideoViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
    if (player_) observeEnd();
}

void PlayVideoViewController::viewDidDisappear(bool animated) {
    OVBaseViewController::viewDidDisappear(animated);
    stopObservingEnd();
    if (player_) player_->pause();
}

void PlayVideoViewController::observeEnd() {
    if (observing_ || !playerItem_) return;
    observing_ = true;
    Weak<PlayVideoViewController> weak = weakSelf<PlayVideoViewController>();
    NSNotificationCenter::defaultCenter().addObserver(this, MoviePlayerItem::kDidPlayToEndTimeNotification,
                                                      playerItem_.get(), [weak](const NSNotification&) {
                                                          if (auto self = weak.lock()) self->playingEnd();
                                                      });
}

void PlayVideoViewController::stopObservingEnd() {
    if (!observing_) return;
    observing_ = false;
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void PlayVideoViewController::pressPlayButton() {
    player_->seekToTime(0);
    player_->play();
}

void PlayVideoViewController::playOrPause() {
    if (playImg_->isHidden()) {
        playImg_->setHidden(false);
        player_->pause();
    } else {
        playImg_->setHidden(true);
        player_->play();
    }
}

void PlayVideoViewController::playingEnd() {
    if (!playImg_->isHidden()) return;
    pressPlayButton();
    playOrPause();
}

void PlayVideoViewController::doneClick() {
    if (videoDoneBlock) videoDoneBlock(videoURL_);
    if (auto nav = navigationController()) {
        nav->dismissViewControllerAnimated(true);
    } else {
        dismissViewControllerAnimated(true);
    }
}

void PlayVideoViewController::backClick() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
