/*
 * Shows a post's pictures as square tiles whose column count follows from the number of pictures.
 * setImageUrls rebuilds the tiles, each loading a thumbnail, and layoutSubviews places them. The
 * static size functions let a host work out the height before a view exists. Tiles and URLs share
 * one index, which taps hand to the host; showArrivedPictures then takes such an index and finds
 * pictures in the image cache by the same addresses.
 */
#include "forum/OVPostCellImagesSubView.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "device/imagecache/ImageCache.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "uikit/UIImageView.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
constexpr CGFloat kPostGridGap = 10;
constexpr const char* kPostThumbnailSuffix = "?imageView2/2/w/400";

std::size_t postGridColumns(std::size_t count) {
    if (count == 1) return 1;
    if (count >= 2 && count <= 4) return 2;
    return 3;
}
}  // namespace

CGFloat OVPostCellImagesSubView::tileSideWithCount(std::size_t count, CGFloat width) {
    // For width 300 the side is 200 for one picture, 145 for two to four, and 93 for more (280 / 3
    // rounded down).
    switch (postGridColumns(count)) {
    case 1: return std::floor(2 * width / 3);
    case 2: return std::floor((width - kPostGridGap) / 2);
    default: return std::floor((width - 2 * kPostGridGap) / 3);
    }
}

CGFloat OVPostCellImagesSubView::heightWithCount(std::size_t count, CGFloat width) {
    if (count == 0) return 0;
    const std::size_t columns = postGridColumns(count);
    if (columns == 1) return 2 * width / 3;
    // Rounds up to whole rows: 5 pictures in 3 columns give (5 + 2) / 3 = 2. The side is not
    // floored here, so at width 300 the height is about 196.7, just enough for the 196 that the
    // laid out tiles take.
    const auto rows = static_cast<CGFloat>((count + columns - 1) / columns);
    const CGFloat side = (width - kPostGridGap * static_cast<CGFloat>(columns - 1)) / static_cast<CGFloat>(columns);
    return rows * side + kPostGridGap * (rows - 1);
}

// The result is also the cache key under which showArrivedPictures looks for the thumbnail, so
// both must build it here.
std::string OVPostCellImagesSubView::thumbnailURL(const std::string& url) { return url + kPostThumbnailSuffix; }

void OVPostCellImagesSubView::setWidth(CGFloat width) {
    width_ = width;
    setNeedsLayout();
}

void OVPostCellImagesSubView::setImageUrls(const std::vector<std::string>& urls) {
    imageUrls_ = urls;
    for (const auto& tile : tiles_) tile->removeFromSuperview();
    tiles_.clear();
    auto placeholder = UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("0xefefef"));
    Weak<OVPostCellImagesSubView> weakSelf = std::static_pointer_cast<OVPostCellImagesSubView>(selfRef());
    for (std::size_t index = 0; index < urls.size(); ++index) {
        auto tile = New<UIImageView>();
        tile->setContentMode(UIViewContentMode::ScaleAspectFill);
        tile->setClipsToBounds(true);
        tile->setTag(static_cast<std::int64_t>(index));
        tile->setUserInteractionEnabled(true);
        tile->setAccessibilityLabel("图片" + std::to_string(index + 1));
        UIImageView_WebCache::setImageWithURL(tile, thumbnailURL(urls[index]), placeholder);
        tile->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf, index](UIGestureRecognizer&) {
            if (auto self = weakSelf.lock()) self->imgTap(index);
        }));
        tile->addGestureRecognizer(New<UILongPressGestureRecognizer>([weakSelf, index](UIGestureRecognizer& g) {
            // A long press reports several states; acting on the first alone gives one callback
            // per press.
            if (g.state() != UIGestureRecognizerState::Began) return;
            if (auto self = weakSelf.lock()) self->imgLongGes(index);
        }));
        addSubview(tile);
        tiles_.push_back(tile);
    }
    setNeedsLayout();
}

void OVPostCellImagesSubView::imgTap(std::size_t index) {
    if (clickAtIndex && index < imageUrls_.size()) clickAtIndex(index);
}

void OVPostCellImagesSubView::imgLongGes(std::size_t index) {
    // Hands over what the tile shows at that moment, which is the thumbnail and not the full
    // picture.
    if (longPressAtImage && index < tiles_.size()) longPressAtImage(tiles_[index]->image());
}

Ref<UIView> OVPostCellImagesSubView::hitTest(CGPoint point, UIEvent* event) {
    auto hit = OVView::hitTest(point, event);
    // The space between tiles belongs to the cell underneath.
    if (hit.get() == this) return nullptr;
    return hit;
}

void OVPostCellImagesSubView::layoutSubviews() {
    OVView::layoutSubviews();
    // A width set by the host wins; 0 means none was set and the view's own bounds count.
    const CGFloat width = width_ > 0 ? width_ : bounds().width();
    const std::size_t count = tiles_.size();
    if (count == 0) return;
    const std::size_t columns = postGridColumns(count);
    // Flooring leaves a remainder that goes into the column gaps: at width 300 with 3 columns the
    // side is 93 and the spacing (300 - 279) / 2 = 10.5, so the last tile ends at 300. Rows keep
    // the fixed gap.
    const CGFloat side = tileSideWithCount(count, width);
    // Tiles of a row spread over the width like a flow layout does.
    const CGFloat spacing =
        columns > 1 ? (width - side * static_cast<CGFloat>(columns)) / static_cast<CGFloat>(columns - 1) : 0;
    for (std::size_t index = 0; index < count; ++index) {
        // Index 4 in 3 columns is row 1, column 1, which puts it at (103.5, 103) in the example
        // above.
        const auto row = static_cast<CGFloat>(index / columns);
        const auto column = static_cast<CGFloat>(index % columns);
        tiles_[index]->setFrame(CGRect{column * (side + spacing), row * (side + kPostGridGap), side, side});
    }
}

void OVPostCellImagesSubView::showArrivedPictures(const std::vector<std::string>& urls, std::size_t index) {
    // The browser shows what has arrived: the full picture, else the grid's
    // thumbnail; pictures not loaded yet are left out.
    std::vector<Ref<UIImage>> photos;
    std::size_t start = 0;
    for (std::size_t i = 0; i < urls.size(); ++i) {
        auto image = ImageCache_WebImage::imageFromCacheForKey(urls[i]);
        if (!image) image = ImageCache_WebImage::imageFromCacheForKey(OVPostCellImagesSubView::thumbnailURL(urls[i]));
        if (!image) continue;
        // Skipped pictures shift positions, so the start is recounted. With 4 URLs, the second not
        // loaded and index 2 tapped, the browser gets 3 photos and starts at 1. If the tapped one
        // is itself absent, the nearest loaded one before it is used, else the first.
        if (i <= index) start = photos.size();
        photos.push_back(image);
    }
    // With nothing loaded yet, no browser opens.
    if (!photos.empty()) New<PhotoBrowser>(std::move(photos), start)->show();
}
