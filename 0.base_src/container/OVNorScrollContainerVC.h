#pragma once
// The simplest paged container: a fixed row of equally wide titles with an
// underline indicator over a horizontally paged scroll view holding one
// child screen per title. It starts locked: neither swipes nor title taps
// change the page until setScrollEnable(true). The owner creates it with its
// children (it becomes the owner's child at once), adds its view and gives
// it a frame. The selected page's screen is the container's child
// controller; the others are not.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "uikit/UIScrollViewDelegate.h"

class UIColor;
class UIFont;
class UILabel;
class UIScrollView;

class OVNorScrollContainerVC : public OVBaseViewController, public UIScrollViewDelegate {
public:
    static constexpr CGFloat kTopLineHeight = 0.5;

    // Makes the container and adds it to `parent` as a child controller.
    static Ref<OVNorScrollContainerVC> initWithControllers(const std::vector<Ref<UIViewController>>& controllers,
                                                           double topBarHeight,
                                                           const Ref<UIViewController>& parent);

    const std::vector<Ref<UIViewController>>& childControllers() const { return childControllers_; }
    std::vector<std::string>& titles() { return titles_; }
    void setTitles(std::vector<std::string> titles) { titles_ = std::move(titles); }
    double topBarHeight() const { return topBarHeight_; }
    std::int64_t currentIndex() const { return currentIndex_; }
    bool scrollEnabled() const { return scrollEnabled_; }
    // Stores the flag only.
    void setScrollEnabled(bool on) { scrollEnabled_ = on; }
    // Stores the flag and switches swiping too.
    void setScrollEnable(bool on);

    const Ref<UIColor>& menuItemTitleColor() const { return menuItemTitleColor_; }
    void setMenuItemTitleColor(const Ref<UIColor>& c) { menuItemTitleColor_ = c; }
    const Ref<UIColor>& menuItemSelectedTitleColor() const { return menuItemSelectedTitleColor_; }
    void setMenuItemSelectedTitleColor(const Ref<UIColor>& c) { menuItemSelectedTitleColor_ = c; }
    const Ref<UIColor>& menuBackGroudColor() const { return menuBackGroudColor_; }
    void setMenuBackGroudColor(const Ref<UIColor>& c) { menuBackGroudColor_ = c; }
    const Ref<UIColor>& menuIndicatorColor() const { return menuIndicatorColor_; }
    void setMenuIndicatorColor(const Ref<UIColor>& c) { menuIndicatorColor_ = c; }
    float indicatorHeight() const { return indicatorHeight_; }
    void setIndicatorHeight(float h) { indicatorHeight_ = h; }
    const Ref<UIFont>& menuItemFont() const { return menuItemFont_; }
    void setMenuItemFont(const Ref<UIFont>& f) { menuItemFont_ = f; }
    const Ref<UIFont>& menuItemSelectedFont() const { return menuItemSelectedFont_; }
    void setMenuItemSelectedFont(const Ref<UIFont>& f) { menuItemSelectedFont_ = f; }
    const Ref<UIColor>& containerBackColor() const { return containerBackColor_; }
    void setContainerBackColor(const Ref<UIColor>& c) { containerBackColor_ = c; }

    // Made on first use.
    Ref<UIScrollView> contentScrollView();
    Ref<UIView> topView();
    Ref<UIView> indicatorView();
    Ref<UIView> topLine();
    const std::vector<Ref<UILabel>>& titleArrays() const { return titleArrays_; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void setChildViewControllerWithCurrentIndex(std::int64_t index);
    void titleTapAction(const Ref<UILabel>& label);
    void didSelectedTitleItemAtIndex(std::int64_t index);
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

private:
    void setAttr();
    double pageCount() const { return static_cast<double>(childControllers_.size()); }

    std::vector<Ref<UIViewController>> childControllers_;
    std::vector<std::string> titles_;
    double topBarHeight_ = 0;
    std::int64_t currentIndex_ = 0;
    bool scrollEnabled_ = false;
    Ref<UIColor> menuItemTitleColor_;
    Ref<UIColor> menuItemSelectedTitleColor_;
    Ref<UIColor> menuBackGroudColor_;
    Ref<UIColor> menuIndicatorColor_;
    float indicatorHeight_ = 3;
    Ref<UIFont> menuItemFont_;
    Ref<UIFont> menuItemSelectedFont_;
    Ref<UIColor> containerBackColor_;
    Ref<UIScrollView> contentScrollView_;
    Ref<UIView> topView_;
    Ref<UIView> indicatorView_;
    Ref<UIView> topLine_;
    std::vector<Ref<UILabel>> titleArrays_;
};
