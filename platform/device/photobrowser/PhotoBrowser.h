#pragma once
// The paged photo browser: full screen over the key window, one picture per
// page (swipe to page), a bottom toolbar with the page text ("2/5") and a
// close button, the status bar hidden while it shows. A tap on a picture
// closes it; a long press on a picture goes to the long-tap handler that the
// app installs for every browser (nothing happens without one).
#include <functional>
#include <vector>

#include "uikit/UIScrollViewDelegate.h"
#include "uikit/UIViewController.h"

class PhotoView;
class UIImage;
class UILabel;
class UIScrollView;
class UIToolbar;

class PhotoBrowser : public UIViewController, public UIScrollViewDelegate {
public:
    static constexpr const char* kCloseTitle = "关闭";
    using LongTapHandler = std::function<void(PhotoBrowser& browser, PhotoView& photoView)>;

    PhotoBrowser(std::vector<Ref<UIImage>> photos, size_t startIndex);

    // What every browser does on a long press.
    static void setPhotoViewLongTapHandler(LongTapHandler handler);

    const std::vector<Ref<UIImage>>& photos() const { return photos_; }
    size_t currentIndex() const { return currentIndex_; }
    void setCurrentIndex(size_t index);
    const Ref<UIToolbar>& toolbar() const { return toolbar_; }
    const std::vector<Ref<PhotoView>>& photoViews() const { return photoViews_; }
    // The page text of the toolbar.
    const Ref<UILabel>& pageLabel() const { return pageLabel_; }

    // Into the key window (nothing without one); close() takes it away.
    void show();
    void close();
    bool isShown() const { return shown_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

private:
    void updatePageText();
    void layoutPages();

    std::vector<Ref<UIImage>> photos_;
    size_t currentIndex_ = 0;
    bool shown_ = false;
    Ref<UIScrollView> pages_;
    Ref<UIToolbar> toolbar_;
    Ref<UILabel> pageLabel_;
    std::vector<Ref<PhotoView>> photoViews_;
    Ref<PhotoBrowser> keepAlive_;
};
