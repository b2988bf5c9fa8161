#pragma once
// The multi-photo picker: the library's pictures newest first behind a camera
// item, as a grid; a tap ticks or unticks a picture up to `maxCount`, the
// camera item takes a picture (when a camera is present) and ticks it. "完成"
// hands the ticked items over in the order they were ticked; "取消" hands
// nothing. Either closes the picker.
#include <functional>
#include <vector>

#include "uikit/UIViewController.h"

class PhotoAsset;
class UIImage;
class UIScrollView;

// One picked item: a library asset, or a camera picture (asset null).
struct PhotoPickerItem {
    Ref<PhotoAsset> asset;
    Ref<UIImage> image;
};

class PhotoAssetPickerController : public UIViewController {
public:
    static constexpr CGFloat kTileSide = 90;

    PhotoAssetPickerController();

    std::size_t maxCount() const { return maxCount_; }
    void setMaxCount(std::size_t count) { maxCount_ = count; }
    // Ticked when the picker opens (assets no longer in the library are skipped).
    void setSelectedAssets(const std::vector<Ref<PhotoAsset>>& assets);
    const std::vector<Ref<PhotoAsset>>& libraryAssets() const { return library_; }
    const std::vector<PhotoPickerItem>& selection() const { return selection_; }

    std::function<void(const std::vector<PhotoPickerItem>& items)> didFinishPicking;
    std::function<void()> didCancel;

    // What the grid's taps do.
    bool toggleAssetAtIndex(std::size_t index);
    bool takeCameraPicture();
    void finish();
    void cancel();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void rebuildGrid();
    void close();
    bool isSelected(const Ref<PhotoAsset>& asset) const;

    std::size_t maxCount_ = 9;
    std::vector<Ref<PhotoAsset>> library_;
    std::vector<PhotoPickerItem> selection_;
    Ref<UIScrollView> grid_;
    std::vector<Ref<UIView>> tiles_;
};
