/*
 * Sizes and fills a collection cell for one chat item, choosing by the run-time type of the object
 * it is given. setCurObj() creates the image view on first use, then either shows a ready picture
 * or passes an address to loadAddress(), which sets a first frame and starts a web load. When the
 * picture arrives, its size goes into the shared ImageSizeManager, which ccellSizeWithObj() asks
 * for address sizes, and the owner hears of the height change through refreshBlock_.
 */
#include "99_im/input/OVChatMessageMediaItemCCell.h"

#include "99_im/chat/ImageSizeManager.h"
#include "99_im/voice/OVChatVoiceMedia.h"
#include "core/ValueObject.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"

namespace {
CGSize mediaItemScreen() { return UIScreen::mainScreen()->bounds().size; }

// The pointer reaches into the boxed value, so it is valid only while the object lives; null means
// it holds no string.
const std::string* mediaItemAddress(const Ref<NSObject>& object) {
    auto boxed = std::dynamic_pointer_cast<ValueObject>(object);
    return boxed && boxed->value.is_string() ? &boxed->value.get_ref<const std::string&>() : nullptr;
}
}  // namespace

OVChatMessageMediaItemCCell::OVChatMessageMediaItemCCell(const CGRect& frame) : UICollectionViewCell(frame) {}

CGSize OVChatMessageMediaItemCCell::monkeyCcellSize() {
    // A 375-point-wide screen gives 375 / 320 * 100 = 117.1875.
    const double side = mediaItemScreen().width / 320 * 100;
    return CGSize{side, side};
}

CGSize OVChatMessageMediaItemCCell::ccellSizeWithObj(const Ref<NSObject>& object) {
    const CGSize screen = mediaItemScreen();
    if (auto image = std::dynamic_pointer_cast<UIImage>(object)) {
        return ImageSizeManager::sizeWithImage(image, screen.width / 2, screen.height / 2);
    }
    if (std::dynamic_pointer_cast<OVChatVoiceMedia>(object)) return CGSize{screen.width / 2, 40};
    if (const std::string* url = mediaItemAddress(object)) {
        return ImageSizeManager::shareManager()->sizeWithSrc(*url, screen.width / 2, screen.height / 2);
    }
    return CGSize{0, 0};
}

void OVChatMessageMediaItemCCell::setCurObj(const Ref<NSObject>& object) {
    curObj_ = object;
    if (!object) return;
    const CGSize screen = mediaItemScreen();
    if (!imgView_) {
        imgView_ = New<UIImageView>(CGRect{0, 0, screen.width / 2, screen.width / 2});
        imgView_->setContentMode(UIViewContentMode::ScaleAspectFill);
        imgView_->setClipsToBounds(true);
        imgView_->layer()->setCornerRadius(6);
        contentView()->addSubview(imgView_);
    }
    if (auto image = std::dynamic_pointer_cast<UIImage>(object)) {
        // A load still running for an earlier address could otherwise put its picture over this
        // one.
        UIImageView_WebCache::cancelCurrentImageLoad(imgView_);
        imgView_->setImage(image);
        const CGSize size = ImageSizeManager::sizeWithImage(image, screen.width / 2, screen.height / 2);
        imgView_->setFrame(CGRect{imgView_->frame().origin, size});
    } else if (const std::string* url = mediaItemAddress(object)) {
        loadAddress(*url);
    }
}

void OVChatMessageMediaItemCCell::loadAddress(const std::string& url) {
    const CGSize screen = mediaItemScreen();
    const CGSize first = reuseIdentifier() == kSingleReuseIdentifier ? monkeyCcellSize() : ccellSizeWithObj(curObj_);
    imgView_->setFrame(CGRect{imgView_->frame().origin, first});
    const Weak<OVChatMessageMediaItemCCell> weak = selfRef<OVChatMessageMediaItemCCell>();
    UIImageView_WebCache::setImageWithURL(
        imgView_, url, nullptr, [weak, url, screen](const Ref<UIImage>& image, const Ref<NSError>&) {
            auto self = weak.lock();
            // A late picture for an address the cell no longer shows changes nothing.
            if (!self || !image) return;
            const std::string* current = mediaItemAddress(self->curObj_);
            if (!current || *current != url) return;
            auto sizes = ImageSizeManager::shareManager();
            // With the size already stored, nothing is saved again and no height change is
            // reported.
            if (sizes->hasSrc(url)) return;
            sizes->saveImage(url, image->size());
            const CGSize shown = ImageSizeManager::sizeWithImage(image, screen.width / 2, screen.height / 2);
            // On a 320-point-wide screen a picture shown 240 high reports 240 - 160 = 80, and one
            // shown 90 high reports -70.
            if (self->refreshBlock_) self->refreshBlock_(shown.height - screen.width / 2);
        });
}
