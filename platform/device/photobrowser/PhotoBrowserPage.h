#pragma once
// The photo browser as a page of a navigation controller: one picture per
// page (swipe sideways to page), pictures loaded by address through the image
// cache, the page's title from the delegate, and a bottom toolbar whose items
// a subclass sets once the controls are laid out (performLayout). A swipe
// down closes it when swipe to dismiss is on.
//
// The delegate is asked again on reloadData(); pages load their picture when
// they or a neighbour are shown.
#include <cstddef>
#include <vector>

#include "uikit/UIScrollViewDelegate.h"
#include "uikit/UIViewController.h"

class PhotoBrowserPageDelegate;
class UIImageView;
class UIScrollView;
class UIToolbar;

class PhotoBrowserPage : public UIViewController, public UIScrollViewDelegate {
public:
    PhotoBrowserPage() = default;
    explicit PhotoBrowserPage(Weak<PhotoBrowserPageDelegate> delegate) : delegate_(std::move(delegate)) {}

    Ref<PhotoBrowserPageDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<PhotoBrowserPageDelegate> delegate) { delegate_ = std::move(delegate); }

    // ---- options (set before the page shows) ----
    bool displayActionButton = true;
    bool displayNavArrows = false;
    bool displaySelectionButtons = false;
    bool alwaysShowControls = false;
    bool zoomPhotosToFill = true;
    bool enableGrid = true;
    bool startOnGrid = false;
    bool enableSwipeToDismiss = true;

    std::size_t photoCount() const { return count_; }
    std::size_t currentIndex() const { return currentIndex_; }
    // Moves to a page (clamped to the pictures there are); not animated.
    void setCurrentPhotoIndex(std::size_t index);
    // Asks the delegate again for the count and every page.
    void reloadData();

    const Ref<UIToolbar>& toolbar();
    const std::vector<Ref<UIImageView>>& photoViews() const { return photoViews_; }
    // The address the page at index asked for ("" when none was loaded yet).
    std::string loadedURLAtIndex(std::size_t index) const;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

protected:
    // Lays out the pages and controls; subclasses add to it after calling it.
    virtual void performLayout();

private:
    void rebuildPages();
    void layoutPages();
    void showPage(std::size_t index);
    void loadAround(std::size_t index);
    void close();

    Weak<PhotoBrowserPageDelegate> delegate_;
    std::size_t count_ = 0;
    std::size_t currentIndex_ = 0;
    bool laidOut_ = false;
    bool settingOffset_ = false;
    Ref<UIScrollView> pages_;
    Ref<UIToolbar> toolbar_;
    std::vector<Ref<UIImageView>> photoViews_;
    std::vector<std::string> loadedURLs_;
};
