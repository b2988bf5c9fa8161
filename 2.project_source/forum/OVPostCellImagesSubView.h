#pragma once
// The pictures of a post as a fixed grid of square thumbnails: 1 big tile, 2
// columns for 2 to 4 pictures, 3 columns for more. Never scrolls; taps on the
// space between tiles fall through to the view underneath.
#include <functional>
#include <string>
#include <vector>

#include "base/OVView.h"

class UIImage;
class UIImageView;

class OVPostCellImagesSubView : public OVView {
public:
    using OVView::OVView;

    const std::vector<std::string>& imageUrls() const { return imageUrls_; }
    void setImageUrls(const std::vector<std::string>& urls);
    CGFloat width() const { return width_; }
    void setWidth(CGFloat width);

    std::function<void(std::size_t index)> clickAtIndex;
    std::function<void(const Ref<UIImage>& image)> longPressAtImage;

    static CGFloat tileSideWithCount(std::size_t count, CGFloat width);
    static CGFloat heightWithCount(std::size_t count, CGFloat width);
    // The thumbnail address the tiles load (object-storage width 400).
    static std::string thumbnailURL(const std::string& url);
    // Opens the photo browser on the pictures that have arrived (the full
    // picture, else the grid's thumbnail), starting at the tapped one.
    static void showArrivedPictures(const std::vector<std::string>& urls, std::size_t index);

    const std::vector<Ref<UIImageView>>& tiles() const { return tiles_; }
    void imgTap(std::size_t index);
    void imgLongGes(std::size_t index);

    Ref<UIView> hitTest(CGPoint point, UIEvent* event) override;
    void layoutSubviews() override;

private:
    std::vector<std::string> imageUrls_;
    std::vector<Ref<UIImageView>> tiles_;
    CGFloat width_ = 0;
};
