/*
 * Shows a picture message and works out the height of its row. cellHeightWithObj reads a stored
 * picture into message->image and caches the height in the message; configure draws from that same
 * image, or starts a download when there is none. A finished download writes the file, tells the
 * screen through imageDownloadFinish_ and fills message->image for later passes. Row height and
 * bubble width both come from getImageCGsize, which keeps them in step.
 */
#include "99_im/chat/OVChatImageCell.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/chat/OVLongPressMenuImageView.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/file/OVChat_PathUtil.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "device/photobrowser/PhotoView.h"
#include "storage/NSFileManager.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

constexpr double kChatImageMaxWidth = 160;
constexpr double kChatImageRowWithoutPicture = 142;  // 120 + 22, never trusted as cached

// What the cell keeps of a decoded picture: its JPEG form at half quality.
Ref<UIImage> chatImageRecompressed(const Ref<UIImage>& image) {
    if (!image) return nullptr;
    // JPEG has no alpha channel, so a transparent picture loses its transparency here.
    return UIImage::imageWithData(UIImageJPEGRepresentation(image, 0.5));
}

// Gives null for a missing or undecodable file; the callers then keep whatever image the message
// already has.
Ref<UIImage> chatImageFromFile(const std::string& path) {
    auto data = NSFileManager::defaultManager().contentsAtPath(path);
    if (!data) return nullptr;
    return chatImageRecompressed(UIImage::imageWithData(*data));
}

}  // namespace

// On a screen 800 high the limit is 400. A 320 × 480 picture becomes 160 × 240, and 100 × 200
// stays as it is. 320 × 1600 would still be 800 high at width 160, so it becomes 80 × 400; 100 ×
// 2000 would be 20 wide and is widened to 30 × 400.
CGSize OVChatImageCell::getImageCGsize(const Ref<UIImage>& image) {
    if (!image) return {kChatImageMaxWidth, 120};
    const CGSize size = image->size();
    const float limit = static_cast<float>(UIScreen::mainScreen()->bounds().size.height / 2);
    float width = static_cast<float>(size.width);
    float height = static_cast<float>(size.height);
    if (width > kChatImageMaxWidth) {
        const float scaled = height * static_cast<float>(kChatImageMaxWidth) / width;
        if (!(scaled > limit)) return {kChatImageMaxWidth, scaled};
    } else if (!(height > limit)) {
        return {width, height};
    }
    // Too high: the limit's height, at least 30 wide.
    const float narrowed = width * limit / height;
    return {std::max(narrowed, 30.0f), limit};
}

double OVChatImageCell::cellHeightWithObj(const Ref<OVChatMessageEntity>& message,
                                          const Ref<OVChatMessageEntity>& previous) {
    if (!message) return 0;
    double base = message->cellHeight;
    // 142 is also what a row gets before its picture has arrived, so a cached value within 0.5 of
    // it is worked out again; otherwise the row would never grow to fit. A picture that really is
    // 120 high is simply measured each time.
    const bool trusted = message->cellHeight > 0 && std::abs(message->cellHeight - kChatImageRowWithoutPicture) > 0.5;
    if (!trusted) {
        auto& files = NSFileManager::defaultManager();
        // The sender's local file is tried first and the file stored under the address second, so
        // the latter wins when both can be read.
        if (message->local) {
            const std::string path = OVChat_PathUtil::chatResourcePath() + "/" + *message->local;
            if (files.fileExists(path)) {
                if (auto image = chatImageFromFile(path)) message->image = image;
            }
        }
        if (!OVChatMessageEntity::text(message->msgContent).empty() &&
            OVChat_PathUtil::isExistChatImg(message->msgContent)) {
            if (auto image = chatImageFromFile(OVChat_PathUtil::chatImgPath(message->msgContent))) {
                message->image = image;
            }
        }
        // The 22 is the bubble's margin of 11 above and 11 below. With no image found this gives
        // 120 + 22 = 142.
        base = getImageCGsize(message->image).height + 22;
        message->cellHeight = static_cast<float>(base);
    }
    // The separator's 40 stays out of the cached value because it depends on the row above, which
    // can change while the message does not.
    return base + (isTimeSeparatorDue(*message, previous.get()) ? 40 : 0);
}

const Ref<UIImageView>& OVChatImageCell::imageTypeView() {
    if (!imageTypeView_) {
        imageTypeView_ = New<UIImageView>();
        imageTypeView_->setUserInteractionEnabled(true);
        imageTypeView_->setBackgroundColor(UIColor::clearColor());
        imageTypeView_->setAccessibilityLabel("图片");
        const Weak<OVChatImageCell> weak = weakSelf<OVChatImageCell>();
        imageTypeView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto self = weak.lock()) self->imageTypeViewTap();
        }));
    }
    return imageTypeView_;
}

void OVChatImageCell::didInit() {
    OVChatBaseCell::didInit();
    buildFrame();
    bgImgView()->addSubview(imageTypeView());
    // The picture is pinned to all edges of the bubble, so sizing the bubble is enough to size it.
    makeConstraints(imageTypeView(), [&](ConstraintMaker& make) { make.edges().equalTo(bgImgView()); });
}

void OVChatImageCell::configure(const Ref<OVChatUserInfoEntity>& contact) {
    const auto message = curPriMsg();
    applyTimeSeparator();
    const CGSize display = getImageCGsize(message->image);
    applyAvatar(contact);
    applyDeliveryState();
    if (message->image) {
        // A reused cell may still be loading an earlier message's picture, which would replace
        // this one on arrival.
        UIImageView_WebCache::cancelCurrentImageLoad(imageTypeView());
        imageTypeView()->setImage(message->image);
    } else {
        const std::string url = OVChatMessageEntity::text(message->msgContent);
        const Weak<OVChatImageCell> weak = weakSelf<OVChatImageCell>();
        // Weak, so that a pending download keeps neither the message nor the cell alive.
        const Weak<OVChatMessageEntity> weakMessage = message;
        UIImageView_WebCache::setImageWithURL(
            imageTypeView(), url, UIImage_Orvyn::ovImageNamed("default_info_img"),
            [weak, weakMessage, url](const Ref<UIImage>& image, const Ref<NSError>& error) {
                if (error || !image) return;
                // Written even if the cell has gone, and before the block runs, because
                // cellHeightWithObj looks for the picture in this file.
                NSFileManager::defaultManager().writeAtomically(OVChat_PathUtil::chatImgPath(url),
                                                               UIImagePNGRepresentation(image));
                if (auto self = weak.lock(); self && self->imageDownloadFinish_) self->imageDownloadFinish_();
                if (auto loaded = weakMessage.lock()) loaded->image = chatImageRecompressed(image);
            });
    }
    // No height is given: top and bottom are pinned, so the row height from cellHeightWithObj sets
    // it.
    remakeBubbleConstraints(display.width, std::nullopt, true);
    remakeAvatarConstraints(false);
    bgImgView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xcccccc"));
}

void OVChatImageCell::imageTypeViewTap() {
    const auto& message = curPriMsg();
    if (!message) return;
    if (message->image) {
        New<PhotoBrowser>(std::vector<Ref<UIImage>>{message->image}, 0)->show();
        return;
    }
    // Still loading: the browser opens on the address, not on the placeholder.
    const std::string url = OVChatMessageEntity::text(message->msgContent);
    if (url.empty()) return;
    // The single null entry gives the browser one page without a picture; its photo view is taken
    // after show and loads the address itself.
    auto browser = New<PhotoBrowser>(std::vector<Ref<UIImage>>{nullptr}, 0);
    browser->show();
    if (!browser->photoViews().empty()) UIImageView_WebCache::setImageWithURL(browser->photoViews().front(), url);
}
