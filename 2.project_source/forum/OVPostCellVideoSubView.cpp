/*
 * Draws a video's thumbnail on black with a play button laid over all of it. A tap runs through
 * the button to videoButtonClick and on to playBlock, so the view itself does not start playback.
 * playVideoWithUrl is a separate static step that a host can call from its block; it goes to the
 * installed hook, or else to the movie player page.
 */
#include "forum/OVPostCellVideoSubView.h"

#include "6_util/UIImage+Orvyn.h"
#include "community/media/UIImageView+VideoThumbnail.h"
#include "device/movieplayer/MPMoviePlayerViewController.h"
#include "device/movieplayer/UIViewController+MoviePlayer.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

void OVPostCellVideoSubView::didInit() {
    OVView::didInit();
    videoImageView_ = New<UIImageView>();
    videoImageView_->setBackgroundColor(UIColor::blackColor());
    videoImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Aspect fill lets the image overflow its frame, so it has to be cut at the edges.
    videoImageView_->setClipsToBounds(true);
    addSubview(videoImageView_);
    videoButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    videoButton_->setImage(UIImage_Orvyn::ovImageNamed("post_video_play.png"), UIControlStateNormal);
    videoButton_->setExclusiveTouch(true);
    videoButton_->setAccessibilityLabel("播放视频");
    // This view owns the button, so a strong capture in its action would keep both alive forever.
    Weak<OVPostCellVideoSubView> weakSelf = selfRef<OVPostCellVideoSubView>();
    videoButton_->addTarget(Weak<NSObject>(), [weakSelf](UIControl&, UIEvent*) {
        if (auto self = weakSelf.lock()) self->videoButtonClick();
    }, UIControlEventTouchUpInside);
    addSubview(videoButton_);
}

void OVPostCellVideoSubView::setVideoUrl(const std::string& url) {
    videoUrl_ = url;
    UIImageView_VideoThumbnail::ov_setThumbnailWithVideoURL(videoImageView_, url);
}

void OVPostCellVideoSubView::videoButtonClick() {
    if (playBlock) playBlock();
}

void OVPostCellVideoSubView::layoutSubviews() {
    OVView::layoutSubviews();
    videoImageView_->setFrame(bounds());
    videoButton_->setFrame(bounds());
}

// One hook serves the whole program. It is returned by reference, so assigning through it installs
// a player and assigning an empty function restores the default.
OVPostCellVideoSubView::MoviePlayerHook& OVPostCellVideoSubView::moviePlayerHook() {
    static MoviePlayerHook hook;
    return hook;
}

void OVPostCellVideoSubView::playVideoWithUrl(const std::string& url, UIViewController& presenter) {
    // Checked before the hook, so an installed hook is not called with an empty address either.
    if (url.empty()) return;
    if (moviePlayerHook()) {
        moviePlayerHook()(url, presenter);
        return;
    }
    UIViewController_MoviePlayer::presentMoviePlayerViewControllerAnimated(presenter.selfRef<UIViewController>(),
                                                                          New<MPMoviePlayerViewController>(url));
}
