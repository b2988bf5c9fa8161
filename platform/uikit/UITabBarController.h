#pragma once
// Tabs of controllers under a tab bar (49 pt at the bottom). The selected
// controller's view fills the container above the bar, or the whole
// container when the bar is hidden, or when the bar is translucent and the
// content controller (the top of a navigation controller, else the selected
// controller) extends its layout to the bottom edge.
//
// The bar is hidden while the selected tab is a navigation controller with a
// controller above its root that hidesBottomBarWhenPushed. A tab switch is
// unanimated: old willDisappear, new willAppear, old didDisappear, new
// didAppear. A tap on a tab asks the delegate first; a tap on the selected
// tab of a navigation controller pops it to its root.
#include <vector>

#include "uikit/UIViewController.h"

class UITabBar;
class UITabBarControllerDelegate;

class UITabBarController : public UIViewController {
public:
    static constexpr std::size_t kNoSelection = static_cast<std::size_t>(-1);

    const std::vector<Ref<UIViewController>>& viewControllers() const { return tabs_; }
    void setViewControllers(std::vector<Ref<UIViewController>> controllers, bool animated = false);

    // kNoSelection while there are no tabs.
    std::size_t selectedIndex() const { return selectedIndex_; }
    // Out-of-range indexes are ignored. No delegate calls.
    void setSelectedIndex(std::size_t index);
    Ref<UIViewController> selectedViewController() const;
    void setSelectedViewController(const Ref<UIViewController>& controller);

    Ref<UITabBar> tabBar();

    Ref<UITabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const Ref<UITabBarControllerDelegate>& delegate) { delegate_ = delegate; }

    // What a finger on tab `index` does: asks the delegate, selects, tells it.
    void userSelectedTab(std::size_t index);

    // Children call these when their tab bar item or their stack changes.
    void updateTabBarItems();
    void updateTabBarVisibility();

    void loadView() override;

protected:
    std::vector<Ref<UIViewController>> childViewControllersForAppearance() const override;

private:
    void select(std::size_t index);
    void layoutContent();
    bool shouldHideTabBar() const;

    std::vector<Ref<UIViewController>> tabs_;
    std::size_t selectedIndex_ = kNoSelection;
    Ref<UITabBar> tabBar_;
    Weak<UITabBarControllerDelegate> delegate_;
};
