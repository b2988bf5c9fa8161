#include "community/neighbours/OVPostImageSelectView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScrollView.h"

namespace {
constexpr double kImageSelectInsetTop = 20;
constexpr double kImageSelectInsetSide = 15;
constexpr double kImageSelectSpacing = 5;
constexpr double kImageSelectBadge = 24;
constexpr double kImageSelectGridHeight = 150;
}  // namespace

void OVPostImageSelectView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeef0"));
    scrollView_ = New<UIScrollView>();
    scrollView_->setBackgroundColor(UIColor::clearColor());
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
    rebuildTiles();
}

void OVPostImageSelectView::setSelectedImages(const std::vector<Ref<UIImage>>& images) {
    images_.clear();
    for (const auto& image : images) {
        if (image && images_.size() < kMaxImages) images_.push_back(image);
    }
    rebuildTiles();
}

void OVPostImageSelectView::deleteImageAtIndex(std::size_t index) {
    if (index >= images_.size()) return;
    images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(index));
    if (deleteImageAtIndex_) deleteImageAtIndex_(index);
    rebuildTiles();
}

void OVPostImageSelectView::addTileTapped() {
    if (addImageClickBlock_) addImageClickBlock_();
}

void OVPostImageSelectView::rebuildTiles() {
    const auto oldTiles = scrollView_->subviews();
    for (const auto& sub : oldTiles) sub->removeFromSuperview();
    Weak<OVPostImageSelectView> weak = weakSelf<OVPostImageSelectView>();
    double x = kImageSelectInsetSide;
    auto tileFrame = [&] {
        CGRect frame{x, kImageSelectInsetTop, kTileWidth, kTileHeight};
        x += kTileWidth + kImageSelectSpacing;
        return frame;
    };
    for (std::size_t i = 0; i < images_.size(); ++i) {
        const CGRect frame = tileFrame();
        auto picture = New<UIButton>(CGRect{frame.origin.x, frame.origin.y + 12, kTileWidth - 12, kTileHeight - 12},
                                     UIButtonType::Custom);
        picture->setBackgroundImage(images_[i], UIControlStateNormal);
        picture->setClipsToBounds(true);
        picture->addTarget(weak, [weak, i](UIControl&, UIEvent*) {
            auto self = weak.lock();
            if (self && self->clickImageAtIndex_) self->clickImageAtIndex_(i);
        }, UIControlEventTouchUpInside);
        scrollView_->addSubview(picture);
        auto badge = New<UIButton>(CGRect{frame.origin.x + kTileWidth - kImageSelectBadge, frame.origin.y,
                                          kImageSelectBadge, kImageSelectBadge},
                                   UIButtonType::Custom);
        badge->setImage(UIImage_Orvyn::ovImageNamed("post_image_delete.png"), UIControlStateNormal);
        badge->addTarget(weak, [weak, i](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->deleteImageAtIndex(i);
        }, UIControlEventTouchUpInside);
        scrollView_->addSubview(badge);
    }
    if (images_.size() < kMaxImages) {
        const CGRect frame = tileFrame();
        auto add = New<UIButton>(CGRect{frame.origin.x, frame.origin.y + 12, kTileWidth - 12, kTileHeight - 12},
                                 UIButtonType::Custom);
        add->setBackgroundImage(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("post_image_add.png"),
                                                                       UIColor_HexString::colorWithHexString("0x767f87")),
                                UIControlStateNormal);
        add->addTarget(weak, [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->addTileTapped();
        }, UIControlEventTouchUpInside);
        scrollView_->addSubview(add);
    }
    scrollView_->setContentSize(CGSize{x - kImageSelectSpacing + kImageSelectInsetSide, kImageSelectGridHeight});
}

void OVPostImageSelectView::layoutSubviews() {
    OVView::layoutSubviews();
    const auto size = bounds().size;
    // The grid's middle sits 10 points above the panel's.
    scrollView_->setFrame(CGRect{0, size.height / 2 - 10 - kImageSelectGridHeight / 2, size.width, kImageSelectGridHeight});
}
