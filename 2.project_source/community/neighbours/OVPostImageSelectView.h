#pragma once
// The picked-images row, in its least form until the editor's own panel
// exists: the host's thumbnails as 90 × 130 tiles in a horizontal strip, each
// with a delete badge, followed by an add tile while fewer than nine are
// shown. It picks nothing itself; taps go to the host's blocks.
#include <cstddef>
#include <functional>
#include <vector>

#include "base/OVView.h"

class UIButton;
class UIImage;
class UIScrollView;

class OVPostImageSelectView : public OVView {
public:
    static constexpr std::size_t kMaxImages = 9;
    static constexpr double kTileWidth = 90;
    static constexpr double kTileHeight = 130;

    using OVView::OVView;

    // Shows the thumbnails (at most nine) and the add tile after them.
    void setSelectedImages(const std::vector<Ref<UIImage>>& images);
    // The picked images without the add tile.
    const std::vector<Ref<UIImage>>& selectedImages() const { return images_; }

    void setAddImageClickBlock(std::function<void()> block) { addImageClickBlock_ = std::move(block); }
    void setClickImageAtIndex(std::function<void(std::size_t)> block) { clickImageAtIndex_ = std::move(block); }
    // Called after the row removed the image itself.
    void setDeleteImageAtIndex(std::function<void(std::size_t)> block) { deleteImageAtIndex_ = std::move(block); }

    void deleteImageAtIndex(std::size_t index);
    void addTileTapped();
    Ref<UIScrollView> scrollView() const { return scrollView_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    void rebuildTiles();

    std::vector<Ref<UIImage>> images_;
    std::function<void()> addImageClickBlock_;
    std::function<void(std::size_t)> clickImageAtIndex_;
    std::function<void(std::size_t)> deleteImageAtIndex_;
    Ref<UIScrollView> scrollView_;
};
