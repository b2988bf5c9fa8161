#include "uikit/PhotoAssetPickerController.h"

#include <algorithm>
#include <string>

#include "uikit/PhotoLibraryAsset.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"

namespace {
constexpr CGFloat kAssetPickerBarHeight = 44;
constexpr CGFloat kAssetPickerGap = 2;

bool photoPickerHasLibraryAccess() {
    const auto status = UIImagePickerController::authorizationStatus(UIImagePickerControllerSourceType::PhotoLibrary);
    return status != UIImagePickerAuthorizationStatus::Denied && status != UIImagePickerAuthorizationStatus::Restricted;
}

std::vector<std::filesystem::path>::difference_type indexOfLibraryAsset(const std::vector<Ref<NSObject>>& selected,
                                                                        const std::filesystem::path& path) {
    auto found = std::find_if(selected.begin(), selected.end(), [&](const Ref<NSObject>& asset) {
        auto library = std::dynamic_pointer_cast<PhotoLibraryAsset>(asset);
        return library && library->path() == path;
    });
    return found == selected.end() ? -1 : found - selected.begin();
}
}  // namespace

void PhotoAssetPickerController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());
    const CGRect screen = UIScreen::mainScreen()->bounds();
    const CGFloat width = screen.width();
    Weak<PhotoAssetPickerController> weak = weakSelf<PhotoAssetPickerController>();

    auto cancelButton = New<UIButton>(CGRect{0, 20, 80, kAssetPickerBarHeight}, UIButtonType::System);
    cancelButton->setTitle("取消", UIControlStateNormal);
    cancelButton->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto picker = weak.lock()) picker->cancel();
    }, UIControlEventTouchUpInside);
    root->addSubview(cancelButton);
    auto title = New<UILabel>(CGRect{80, 20, width - 160, kAssetPickerBarHeight});
    title->setText("相机胶卷");
    title->setTextAlignment(NSTextAlignment::Center);
    root->addSubview(title);
    auto doneButton = New<UIButton>(CGRect{width - 80, 20, 80, kAssetPickerBarHeight}, UIButtonType::System);
    doneButton->setTitle("完成", UIControlStateNormal);
    doneButton->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto picker = weak.lock()) picker->finish();
    }, UIControlEventTouchUpInside);
    root->addSubview(doneButton);

    const CGFloat top = 20 + kAssetPickerBarHeight;
    if (!photoPickerHasLibraryAccess()) {
        auto notice = New<UILabel>(CGRect{20, top, width - 40, kAssetPickerBarHeight});
        notice->setText("No access");
        root->addSubview(notice);
        return;
    }
    auto grid = New<UIScrollView>(CGRect{0, top, width, screen.height() - top});
    root->addSubview(grid);
    const int columns = std::max(1, static_cast<int>(width / (kTileSide + kAssetPickerGap)));
    std::size_t slot = 0;
    auto place = [&](const Ref<UIButton>& tile) {
        const auto column = static_cast<CGFloat>(slot % columns);
        const auto row = static_cast<CGFloat>(slot / columns);
        tile->setFrame(CGRect{kAssetPickerGap + column * (kTileSide + kAssetPickerGap),
                              kAssetPickerGap + row * (kTileSide + kAssetPickerGap), kTileSide, kTileSide});
        grid->addSubview(tile);
        ++slot;
    };
    if (showsCamera_ && UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera)) {
        auto camera = New<UIButton>(CGRect(), UIButtonType::System);
        camera->setBackgroundColor(UIColor::lightGrayColor());
        camera->setTitle("拍照", UIControlStateNormal);
        camera->addTarget(weak, [weak](UIControl&, UIEvent*) {
            if (auto picker = weak.lock()) picker->takePhoto();
        }, UIControlEventTouchUpInside);
        place(camera);
    }
    const auto pictures = UIImagePickerController::libraryPictures();
    tiles_.clear();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto tile = New<UIButton>(CGRect(), UIButtonType::Custom);
        tile->setBackgroundImage(PhotoLibraryAsset(pictures[i]).thumbnail(), UIControlStateNormal);
        tile->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        tile->addTarget(weak, [weak, i](UIControl&, UIEvent*) {
            if (auto picker = weak.lock()) picker->toggleLibraryPictureAtIndex(i);
        }, UIControlEventTouchUpInside);
        place(tile);
        tiles_.push_back(tile);
    }
    const auto rows = static_cast<CGFloat>((slot + columns - 1) / columns);
    grid->setContentSize(CGSize{width, rows * (kTileSide + kAssetPickerGap) + kAssetPickerGap});
    refreshTiles();
}

void PhotoAssetPickerController::refreshTiles() {
    const auto pictures = UIImagePickerController::libraryPictures();
    for (std::size_t i = 0; i < tiles_.size() && i < pictures.size(); ++i) {
        const auto index = indexOfLibraryAsset(selected_, pictures[i]);
        // A chosen picture shows its place in the selection.
        tiles_[i]->setSelected(index >= 0);
        tiles_[i]->setTitle(index >= 0 ? std::to_string(index + 1) : std::string(), UIControlStateNormal);
    }
}

bool PhotoAssetPickerController::toggleLibraryPictureAtIndex(std::size_t index) {
    const auto pictures = UIImagePickerController::libraryPictures();
    if (index >= pictures.size()) return false;
    const auto found = indexOfLibraryAsset(selected_, pictures[index]);
    if (found >= 0) {
        selected_.erase(selected_.begin() + found);
    } else {
        if (selected_.size() >= maximum_) return false;
        auto asset = New<PhotoLibraryAsset>(pictures[index]);
        // A file that does not decode is not a picture: it cannot be picked.
        if (!asset->thumbnail()) return false;
        selected_.push_back(asset);
    }
    refreshTiles();
    return true;
}

bool PhotoAssetPickerController::takePhoto() {
    if (selected_.size() >= maximum_) return false;
    selected_.push_back(UIImagePickerController::cameraPicture());
    return true;
}

void PhotoAssetPickerController::finish() {
    if (auto delegate = delegate_.lock()) {
        delegate->photoAssetPickerDidFinishPicking(*this, selected_);
    } else {
        dismissViewControllerAnimated(true);
    }
}

void PhotoAssetPickerController::cancel() {
    if (auto delegate = delegate_.lock()) {
        delegate->photoAssetPickerDidCancel(*this);
    } else {
        dismissViewControllerAnimated(true);
    }
}
