/*
 * Shows the photo library as a grid of buttons, with a camera tile first, and tracks what is
 * picked in selection_, in picking order. Taps reach toggleAssetAtIndex or takeCameraPicture,
 * which change the selection within maxCount_ and then rebuild the whole grid, so the tiles hold
 * no state of their own. finish and cancel close the picker first and then call the owner's
 * callback. The selection can be set before the view is loaded; viewDidLoad then draws it.
 */
#include "uikit/PhotoAssetPickerController.h"

#include <algorithm>

#include "uikit/PhotoAsset.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScrollView.h"

namespace {
constexpr CGFloat kPhotoPickerGap = 4;
}  // namespace

PhotoAssetPickerController::PhotoAssetPickerController() {
    // Newest first: the library's files in reverse order.
    const auto files = UIImagePickerController::libraryPictures();
    for (auto it = files.rbegin(); it != files.rend(); ++it) library_.push_back(PhotoAsset::assetForPath(it->string()));
}

void PhotoAssetPickerController::setSelectedAssets(const std::vector<Ref<PhotoAsset>>& assets) {
    selection_.clear();
    for (const auto& asset : assets) {
        if (selection_.size() >= maxCount_) break;
        // Compares pointers, which works because assetForPath gives one object per path. Null,
        // duplicate and unknown assets are skipped: passing a, b, a selects a and b.
        if (asset && std::find(library_.begin(), library_.end(), asset) != library_.end() && !isSelected(asset)) {
            selection_.push_back(PhotoPickerItem{asset, nullptr});
        }
    }
    if (isViewLoaded()) rebuildGrid();
}

bool PhotoAssetPickerController::isSelected(const Ref<PhotoAsset>& asset) const {
    return std::any_of(selection_.begin(), selection_.end(), [&](const PhotoPickerItem& item) { return item.asset == asset; });
}

bool PhotoAssetPickerController::toggleAssetAtIndex(std::size_t index) {
    if (index >= library_.size()) return false;
    const auto& asset = library_[index];
    auto found = std::find_if(selection_.begin(), selection_.end(),
                              [&](const PhotoPickerItem& item) { return item.asset == asset; });
    if (found != selection_.end()) {
        // Unpicking comes before the limit check, so it still works when the selection is full.
        selection_.erase(found);
    } else {
        // At the limit nothing changes, and false tells the caller that the tap had no effect.
        if (selection_.size() >= maxCount_) return false;
        selection_.push_back(PhotoPickerItem{asset, nullptr});
    }
    if (isViewLoaded()) rebuildGrid();
    return true;
}

bool PhotoAssetPickerController::takeCameraPicture() {
    if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera)) return false;
    if (selection_.size() >= maxCount_) return false;
    // The item has an image but no asset, so no library tile can unpick it, yet it counts towards
    // maxCount_.
    selection_.push_back(PhotoPickerItem{nullptr, UIImagePickerController::cameraPicture()});
    if (isViewLoaded()) rebuildGrid();
    return true;
}

void PhotoAssetPickerController::finish() {
    // A copy, so the callback gets a stable list even if it changes the picker's selection.
    const auto items = selection_;
    // Closing may drop the last outside reference to this object; the local one keeps it alive
    // until the callback returns.
    auto keep = selfRef<PhotoAssetPickerController>();
    close();
    if (didFinishPicking) didFinishPicking(items);
}

void PhotoAssetPickerController::cancel() {
    auto keep = selfRef<PhotoAssetPickerController>();
    close();
    if (didCancel) didCancel();
}

void PhotoAssetPickerController::close() {
    // Without a presenting controller there is nothing to dismiss, but the callbacks still run.
    if (presentingViewController()) dismissViewControllerAnimated(true);
}

void PhotoAssetPickerController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setTitle("相机胶卷");
    view()->setBackgroundColor(UIColor::whiteColor());
    // The bar buttons belong to this controller's own navigation item, so a strong reference in
    // their handlers would form a cycle and keep the picker alive.
    Weak<PhotoAssetPickerController> weak = selfRef<PhotoAssetPickerController>();
    navigationItem()->setLeftBarButtonItem(New<UIBarButtonItem>("取消", UIBarButtonItemStyle::Plain, weak,
                                                                [weak](UIBarButtonItem&) {
                                                                    if (auto picker = weak.lock()) picker->cancel();
                                                                }));
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>("完成", UIBarButtonItemStyle::Plain, weak,
                                                                 [weak](UIBarButtonItem&) {
                                                                     if (auto picker = weak.lock()) picker->finish();
                                                                 }));
    grid_ = New<UIScrollView>(view()->bounds());
    view()->addSubview(grid_);
    rebuildGrid();
}

void PhotoAssetPickerController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    if (grid_) grid_->setFrame(view()->bounds());
    // The number of columns depends on the width, so a new layout needs a new grid.
    rebuildGrid();
}

void PhotoAssetPickerController::rebuildGrid() {
    // Layout can ask for a rebuild before viewDidLoad has created the grid.
    if (!grid_) return;
    // The old tiles must leave the scroll view before the list is cleared, or they would remain
    // under the new ones.
    for (const auto& tile : tiles_) tile->removeFromSuperview();
    tiles_.clear();
    const CGFloat width = std::max<CGFloat>(grid_->bounds().width(), kTileSide);
    // The last column needs no gap after it, so one gap is added to the width before dividing. If
    // kTileSide were 76, a width of 320 would give 324 / 80, cut down to 4 columns.
    const auto columns = static_cast<std::size_t>(std::max<CGFloat>(1, (width + kPhotoPickerGap) / (kTileSide + kPhotoPickerGap)));
    Weak<PhotoAssetPickerController> weak = selfRef<PhotoAssetPickerController>();
    auto place = [&](std::size_t slot) {
        // With 4 columns, slot 5 lands in row 1, column 1.
        const auto row = static_cast<CGFloat>(slot / columns);
        const auto column = static_cast<CGFloat>(slot % columns);
        return CGRect{column * (kTileSide + kPhotoPickerGap), row * (kTileSide + kPhotoPickerGap), kTileSide, kTileSide};
    };
    auto camera = New<UIButton>(place(0));
    camera->setTitle("拍照", UIControlStateNormal);
    camera->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    camera->setBackgroundColor(UIColor::colorWithWhite(0.3, 1));
    camera->addTarget(Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
        if (auto picker = weak.lock()) picker->takeCameraPicture();
    }, UIControlEventTouchUpInside);
    grid_->addSubview(camera);
    tiles_.push_back(camera);
    for (std::size_t i = 0; i < library_.size(); ++i) {
        // Slot 0 belongs to the camera, so picture i sits in slot i + 1, while the identifier and
        // the tap handler use the plain library index.
        auto tile = New<UIButton>(place(i + 1));
        tile->setBackgroundImage(library_[i]->thumbnail(), UIControlStateNormal);
        tile->setAccessibilityIdentifier("photo-" + std::to_string(i));
        if (isSelected(library_[i])) {
            auto mark = New<UILabel>(CGRect{kTileSide - 24, 4, 20, 20});
            mark->setText("✓");
            mark->setTextColor(UIColor::whiteColor());
            mark->setBackgroundColor(UIColor::colorWithRed(0.21, 0.65, 0.98, 1));
            mark->setTextAlignment(NSTextAlignment::Center);
            tile->addSubview(mark);
        }
        tile->addTarget(Weak<NSObject>(), [weak, i](UIControl&, UIEvent*) {
            if (auto picker = weak.lock()) picker->toggleAssetAtIndex(i);
        }, UIControlEventTouchUpInside);
        grid_->addSubview(tile);
        tiles_.push_back(tile);
    }
    const std::size_t slots = library_.size() + 1;
    // Rounds the row count up: 10 pictures and the camera make 11 slots, and with 4 columns (11 +
    // 3) / 4 gives 3 rows.
    grid_->setContentSize(CGSize{width, static_cast<CGFloat>((slots + columns - 1) / columns) * (kTileSide + kPhotoPickerGap)});
}
