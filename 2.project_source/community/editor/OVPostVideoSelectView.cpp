/*
 * Shows one video slot whose whole state follows from videoUrl_: empty means an add button,
 * otherwise a thumbnail, a play button and a badge. Changes go through setVideoUrl, which switches
 * the views at once and fetches the first frame on a background queue. Taps are passed to the
 * host's blocks, and the delete badge empties the slot first.
 */
#include "community/editor/OVPostVideoSelectView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/editor/OVPostImageSelectView.h"
#include "core/DispatchQueue.h"
#include "uikit/MovieFile.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

namespace {
constexpr CGFloat kVideoThumbnailSide = 150;
constexpr CGFloat kVideoButtonSide = 71;
constexpr CGFloat kVideoBadgeSide = 24;
}  // namespace

OVPostVideoSelectView::OVPostVideoSelectView() : OVView(CGRect()) {}

void OVPostVideoSelectView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    videoImageView_ = New<UIImageView>(CGRect());
    videoImageView_->setBackgroundColor(UIColor::blackColor());
    videoImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    videoImageView_->setClipsToBounds(true);
    // Added before the two buttons so that they are drawn over the thumbnail and get the touches.
    addSubview(videoImageView_);
    // Shared by both handlers: the panel owns the buttons, so a strong reference in either would
    // keep the panel alive.
    Weak<OVPostVideoSelectView> weak = weakSelf<OVPostVideoSelectView>();
    videoButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    videoButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto panel = weak.lock()) panel->videoButtonClick();
    }, UIControlEventTouchUpInside);
    videoButton_->setAccessibilityLabel("播放视频");
    addSubview(videoButton_);
    deleteButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    deleteButton_->setImage(UIImage_Orvyn::ovImageNamed("post_image_delete"), UIControlStateNormal);
    deleteButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto panel = weak.lock()) panel->deleteClick();
    }, UIControlEventTouchUpInside);
    deleteButton_->setAccessibilityLabel("删除视频");
    addSubview(deleteButton_);
    // Puts the panel in its empty state. It must stay last, because the setter uses all three
    // subviews.
    setVideoUrl("");
}

void OVPostVideoSelectView::setVideoUrl(const std::string& path) {
    videoUrl_ = path;
    const bool hasVideo = !path.empty();
    videoImageView_->setHidden(!hasVideo);
    deleteButton_->setHidden(!hasVideo);
    // An empty slot needs no frame, so it stops here; the play picture and the background work are
    // for a real path only.
    if (!hasVideo) {
        videoButton_->setImage(OVPostImageSelectView::addTileImage(), UIControlStateNormal);
        return;
    }
    videoButton_->setImage(UIImage_Orvyn::ovImageNamed("post_video_play.png"), UIControlStateNormal);
    // The panel stays alive until the frame is handed back; a frame of a
    // video that was replaced or removed meanwhile is dropped.
    auto self = selfRef<OVPostVideoSelectView>();
    // Reading the file may take a while and would hold up the main queue. Only the path and the
    // finished frame cross between the queues; videoUrl_ and the views are touched on the main
    // queue.
    DispatchQueue::global()->async([self, path] {
        auto frame = thumbnailFromVideoAtURL(path);
        DispatchQueue::main()->async([self, path, frame] {
            // A null frame, from a file that cannot be read, is set as well and leaves just the
            // black background.
            if (self->videoUrl_ == path) self->videoImageView_->setImage(frame);
        });
    });
}

Ref<UIImage> OVPostVideoSelectView::thumbnailFromVideoAtURL(const std::string& path) {
    return MovieFile::copyFirstFrame(path);
}

// One button serves both roles, and the path decides at the time of the tap: play when there is
// one, add when it is empty.
void OVPostVideoSelectView::videoButtonClick() {
    if (!videoUrl_.empty()) {
        if (videoPlayBlock_) videoPlayBlock_();
    } else if (videoAddBlock_) {
        videoAddBlock_();
    }
}

void OVPostVideoSelectView::deleteClick() {
    // Emptied before the host is told, so its block already sees an empty videoUrl() and may set a
    // new video without it being cleared afterwards.
    setVideoUrl("");
    if (videoDeleteBlock_) videoDeleteBlock_();
}

void OVPostVideoSelectView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGRect b = bounds();
    // In a 375 by 216 panel the thumbnail starts at (112.5, 33), the button at (152, 72.5) and the
    // badge at (250.5, 21), which centres the badge on the thumbnail's top-right corner (262.5,
    // 33).
    const CGRect thumb{(b.size.width - kVideoThumbnailSide) / 2, (b.size.height - kVideoThumbnailSide) / 2,
                       kVideoThumbnailSide, kVideoThumbnailSide};
    videoImageView_->setFrame(thumb);
    videoButton_->setFrame(CGRect{thumb.origin.x + (kVideoThumbnailSide - kVideoButtonSide) / 2,
                                  thumb.origin.y + (kVideoThumbnailSide - kVideoButtonSide) / 2, kVideoButtonSide,
                                  kVideoButtonSide});
    deleteButton_->setFrame(CGRect{thumb.origin.x + kVideoThumbnailSide - kVideoBadgeSide / 2,
                                   thumb.origin.y - kVideoBadgeSide / 2, kVideoBadgeSide, kVideoBadgeSide});
}
