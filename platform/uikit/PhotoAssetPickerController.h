#pragma once
// The multi-photo picker stand-in: the camera roll (the image picker's
// library folder) as a grid with a take-a-photo tile first. Tapping a picture
// selects or deselects it, up to maximumNumberOfSelection; the camera tile
// adds a freshly taken picture (a camera image) to the selection. "完成" hands
// the selection to the delegate in the order it was made: PhotoLibraryAsset
// for library pictures, UIImage for camera pictures. Without photo access the
// grid is replaced by a notice. The delegate dismisses the picker; without
// one it dismisses itself.
#include <cstddef>
#include <vector>

#include "uikit/UIViewController.h"

class PhotoAssetPickerController;
class UIButton;
class UIScrollView;

class PhotoAssetPickerDelegate {
public:
    virtual ~PhotoAssetPickerDelegate() = default;
    virtual void photoAssetPickerDidFinishPicking(PhotoAssetPickerController& /*picker*/,
                                                  const std::vector<Ref<NSObject>>& /*assets*/) {}
    virtual void photoAssetPickerDidCancel(PhotoAssetPickerController& /*picker*/) {}
};

class PhotoAssetPickerController : public UIViewController {
public:
    static constexpr CGFloat kTileSide = 78;

    std::size_t maximumNumberOfSelection() const { return maximum_; }
    void setMaximumNumberOfSelection(std::size_t maximum) { maximum_ = maximum; }
    bool showsCameraTile() const { return showsCamera_; }
    void setShowsCameraTile(bool on) { showsCamera_ = on; }
    // Assets chosen before (library assets match by file, camera images by object).
    void setSelectedAssets(std::vector<Ref<NSObject>> assets) { selected_ = std::move(assets); }
    const std::vector<Ref<NSObject>>& selectedAssets() const { return selected_; }
    void setDelegate(Weak<PhotoAssetPickerDelegate> delegate) { delegate_ = std::move(delegate); }

    void viewDidLoad() override;

    // What the tiles and buttons do. False when the selection is full.
    bool toggleLibraryPictureAtIndex(std::size_t index);
    bool takePhoto();
    void finish();
    void cancel();

private:
    void refreshTiles();

    std::size_t maximum_ = 9;
    bool showsCamera_ = true;
    std::vector<Ref<NSObject>> selected_;
    Weak<PhotoAssetPickerDelegate> delegate_;
    std::vector<Ref<UIButton>> tiles_;
};
