/*
 * Shows one picked photo in a reusable cell. setCurMediaAndTotalCount builds the subviews once,
 * stores the record and starts a lookup on a background queue; the result returns to the main
 * queue, where showLookedUp sets the picture or falls back to the web address. media_ ties the
 * steps together: it tells a late answer from a current one and is what the delete button reports.
 */
#include "99_im/input/OVMessageInputView_CCell.h"

#include "99_im/input/OVMessageInputView_Media.h"
#include "core/DispatchQueue.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/PhotoAsset.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

OVMessageInputView_CCell::OVMessageInputView_CCell(const CGRect& frame) : UICollectionViewCell(frame) {}

void OVMessageInputView_CCell::setCurMediaAndTotalCount(const Ref<OVMessageInputView_Media>& media, int totalCount) {
    // Runs on the first call only, even when that call passes null; a reused cell keeps its views
    // and its tap handler.
    if (!imgView_) {
        const CGRect content = contentView()->bounds();
        imgView_ = New<UIImageView>(content);
        imgView_->setContentMode(UIViewContentMode::ScaleAspectFill);
        imgView_->setClipsToBounds(true);
        imgView_->layer()->setCornerRadius(2);
        contentView()->addSubview(imgView_);
        deleteBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
        deleteBtn_->setImage(UIImage::imageNamed("btn_delete_tweetimage"), UIControlStateNormal);
        deleteBtn_->setBackgroundColor(UIColor::blackColor());
        deleteBtn_->layer()->setCornerRadius(10);
        deleteBtn_->setClipsToBounds(true);
        deleteBtn_->setFrame(CGRect{content.size.width - 20, 0, 20, 20});
        deleteBtn_->setAccessibilityLabel("删除");
        Weak<OVMessageInputView_CCell> weak = selfRef<OVMessageInputView_CCell>();
        deleteBtn_->addTarget(
            selfRef<OVMessageInputView_CCell>(),
            [weak](UIControl&, UIEvent*) {
                if (auto self = weak.lock()) self->deleteBtnClicked();
            },
            UIControlEventTouchUpInside);
        contentView()->addSubview(deleteBtn_);
    }
    // Setting the same record again starts no new lookup, even if totalCount has changed since.
    if (media == media_) return;
    media_ = media;
    // Clears the previous record's picture, which would otherwise stay visible until the lookup
    // ends.
    imgView_->setImage(nullptr);
    if (!media) return;
    // The library is read off the main thread; the answer shows only while
    // the cell still holds the same record.
    const std::string url = media->assetURL();
    // With 3 photos the thumbnail is used, with 2 the full picture.
    const bool thumbnail = totalCount > 2;
    Weak<OVMessageInputView_CCell> weak = selfRef<OVMessageInputView_CCell>();
    DispatchQueue::global()->async([weak, media, url, thumbnail] {
        const std::string prefix = "file://";
        Ref<PhotoAsset> asset = url.rfind(prefix, 0) == 0 ? PhotoAsset::assetForPath(url.substr(prefix.size())) : nullptr;
        Ref<UIImage> image = asset ? (thumbnail ? asset->thumbnail() : asset->fullImage()) : nullptr;
        DispatchQueue::main()->async([weak, media, asset, image] {
            // The record is updated on the main queue even if the cell has gone or shows another
            // photo. Without an image its asset is cleared.
            media->setCurAsset(image ? asset : nullptr);
            if (auto self = weak.lock()) self->showLookedUp(media, image);
        });
    });
}

void OVMessageInputView_CCell::showLookedUp(const Ref<OVMessageInputView_Media>& media, const Ref<UIImage>& image) {
    // Compares the record objects themselves, so an answer for a record the cell held earlier is
    // dropped.
    if (media != media_) return;
    if (image) {
        imgView_->setImage(image);
    } else if (!media->urlStr().empty()) {
        UIImageView_WebCache::setImageWithURL(imgView_, media->urlStr());
    }
}

void OVMessageInputView_CCell::deleteBtnClicked() {
    // Passes the record held at the time of the tap, so the handler made once in the first call
    // stays right after reuse.
    if (deleteBlock_) deleteBlock_(media_);
}
