/*
 * Keeps a list of child controllers, shows the view of the selected one and mirrors the list in a
 * tab bar. Code selects through setSelectedIndex and a tap through userSelectedTab, which adds the
 * delegate; both lead to select when the index changes, and select swaps the views and sends the
 * appearance calls. selectedIndex_ is the shared state: the bar's selected item, its visibility
 * and layoutContent derive from it, so it must change before they are refreshed. The bar is made
 * on first use, possibly before the view loads.
 */
#include "uikit/UITabBarController.h"

#include <algorithm>

#include "uikit/UILayoutContainerView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarControllerDelegate.h"
#include "uikit/UITabBarItem.h"

// Replaces the tabs: nulls and repeated controllers are dropped, controllers that stay keep their
// parent, and the selection follows its controller to the new index. If that controller is gone,
// the first tab is selected. With tabs A, B, C and B selected, setting C, B gives index 1; setting
// C, A gives index 0.
void UITabBarController::setViewControllers(std::vector<Ref<UIViewController>> controllers, bool) {
    auto self = selfRef<UITabBarController>();
    auto previous = selectedViewController();
    std::vector<Ref<UIViewController>> unique;
    for (auto& c : controllers) {
        if (c && std::find(unique.begin(), unique.end(), c) == unique.end()) unique.push_back(c);
    }
    bool onScreen = isAppearing();
    auto it = std::find(unique.begin(), unique.end(), previous);
    bool keepsSelection = previous && it != unique.end();
    if (previous && !keepsSelection && onScreen) previous->beginAppearanceTransition(false, false);
    for (const auto& c : tabs_) {
        if (std::find(unique.begin(), unique.end(), c) != unique.end()) continue;
        if (c == previous && onScreen) previous->endAppearanceTransition();
        c->willMoveToParentViewController(nullptr);
        if (auto v = c->viewIfLoaded(); v && v->superview() == viewIfLoaded()) v->removeFromSuperview();
        c->removeFromParentViewController();
    }
    std::vector<Ref<UIViewController>> added;
    for (const auto& c : unique) {
        if (std::find(tabs_.begin(), tabs_.end(), c) == tabs_.end()) {
            addChildViewController(c);
            added.push_back(c);
        }
    }
    tabs_ = std::move(unique);
    // Cleared so that select finds no old controller and does not send a removed one its
    // disappearance a second time.
    selectedIndex_ = kNoSelection;
    updateTabBarItems();
    if (!tabs_.empty()) {
        if (keepsSelection) {
            // Moving the vector handed its elements to tabs_, so the iterator found in unique now
            // points into tabs_.
            selectedIndex_ = static_cast<std::size_t>(it - tabs_.begin());
            updateTabBarItems();
        } else {
            select(0);
        }
    }
    for (const auto& c : added) c->didMoveToParentViewController(self);
}

Ref<UIViewController> UITabBarController::selectedViewController() const {
    return selectedIndex_ < tabs_.size() ? tabs_[selectedIndex_] : nullptr;
}

void UITabBarController::setSelectedIndex(std::size_t index) {
    // kNoSelection is the largest size_t, so it is refused as out of range too.
    if (index >= tabs_.size() || index == selectedIndex_) return;
    select(index);
}

void UITabBarController::setSelectedViewController(const Ref<UIViewController>& controller) {
    auto it = std::find(tabs_.begin(), tabs_.end(), controller);
    if (it != tabs_.end()) setSelectedIndex(static_cast<std::size_t>(it - tabs_.begin()));
}

void UITabBarController::userSelectedTab(std::size_t index) {
    if (index >= tabs_.size()) return;
    auto self = selfRef<UITabBarController>();
    // Held so that the controller outlives a delegate that replaces the tabs.
    auto target = tabs_[index];
    auto d = delegate();
    if (d && !d->tabBarControllerShouldSelectViewController(*this, *target)) return;
    if (index == selectedIndex_) {
        if (auto nav = as<UINavigationController>(target)) nav->popToRootViewControllerAnimated(true);
    } else {
        select(index);
    }
    if (d) d->tabBarControllerDidSelectViewController(*this, *target);
}

void UITabBarController::select(std::size_t index) {
    auto self = selfRef<UITabBarController>();
    finishRunningTransition();
    auto from = selectedViewController();
    auto to = tabs_[index];
    bool onScreen = isAppearing();
    // Changed after the old controller is read and before the view loads and callbacks below,
    // which then see the new selection.
    selectedIndex_ = index;
    // Loaded first, so that the view exists before its controller is told it will appear.
    if (isViewLoaded()) to->view();
    if (onScreen && from) from->beginAppearanceTransition(false, false);
    if (onScreen) to->beginAppearanceTransition(true, false);
    if (auto container = viewIfLoaded()) {
        auto view = to->view();
        if (view->superview() != container) container->insertSubviewBelow(view, tabBar());
    }
    updateTabBarItems();
    updateTabBarVisibility();
    if (onScreen && from) from->endAppearanceTransition();
    if (from) {
        auto fromView = from->viewIfLoaded();
        if (fromView && fromView->superview() == viewIfLoaded()) fromView->removeFromSuperview();
    }
    if (onScreen) to->endAppearanceTransition();
}

Ref<UITabBar> UITabBarController::tabBar() {
    if (!tabBar_) {
        CGRect screen = UIScreen::mainScreen()->bounds();
        tabBar_ = New<UITabBar>(CGRect{0, screen.height() - UITabBar::kHeight, screen.width(), UITabBar::kHeight});
        tabBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
        // The controller owns the bar and the bar owns the handler; a strong capture would keep
        // them all alive for ever.
        Weak<UITabBarController> weak = selfRef<UITabBarController>();
        tabBar_->setItemTapHandler([weak](std::size_t index) {
            if (auto tab = weak.lock()) tab->userSelectedTab(index);
        });
        updateTabBarItems();
    }
    return tabBar_;
}

void UITabBarController::updateTabBarItems() {
    // Nothing to refresh yet; tabBar() calls this again once it has made the bar.
    if (!tabBar_) return;
    std::vector<Ref<UITabBarItem>> items;
    for (const auto& c : tabs_) items.push_back(c->tabBarItem());
    tabBar_->setItems(std::move(items));
    tabBar_->setSelectedItem(selectedIndex_ < tabs_.size() ? tabs_[selectedIndex_]->tabBarItem() : nullptr);
}

bool UITabBarController::shouldHideTabBar() const {
    auto nav = as<UINavigationController>(selectedViewController());
    if (!nav) return false;
    const auto& stack = nav->viewControllers();
    // The root at index 0 does not count; the empty check keeps the range from starting past its
    // end.
    return std::any_of(stack.begin() + (stack.empty() ? 0 : 1), stack.end(),
                       [](const Ref<UIViewController>& c) { return c->hidesBottomBarWhenPushed(); });
}

void UITabBarController::updateTabBarVisibility() {
    bool hidden = shouldHideTabBar();
    auto bar = tabBar();
    if (bar->isHidden() != hidden) bar->setHidden(hidden);
    // Laid out even when the bar stays as it was, since a new top controller may extend to other
    // edges.
    layoutContent();
}

std::vector<Ref<UIViewController>> UITabBarController::childViewControllersForAppearance() const {
    // The selected view joins the container at the next layout, after its willAppear.
    if (auto selected = selectedViewController()) return {selected};
    return {};
}

void UITabBarController::loadView() {
    Weak<UITabBarController> weak = selfRef<UITabBarController>();
    auto container = UILayoutContainerView::makeFillingScreen([weak] {
        if (auto tab = weak.lock()) tab->layoutContent();
    });
    setView(container);
    container->addSubview(tabBar());
    layoutContent();
}

void UITabBarController::layoutContent() {
    auto container = std::dynamic_pointer_cast<UILayoutContainerView>(viewIfLoaded());
    if (!container || !container->readyForContent(isAppearing())) return;
    CGRect bounds = container->bounds();
    auto bar = tabBar();
    bar->setFrame(CGRect{0, bounds.height() - UITabBar::kHeight, bounds.width(), UITabBar::kHeight});
    container->bringSubviewToFront(bar);
    auto selected = selectedViewController();
    if (!selected) return;
    auto view = selected->view();
    if (view->superview() != container) container->insertSubviewBelow(view, bar);
    auto content = selected;
    if (auto nav = as<UINavigationController>(selected); nav && nav->topViewController()) {
        content = nav->topViewController();
    }
    bool fullHeight = bar->isHidden() || (bar->isTranslucent() && (content->edgesForExtendedLayout() & UIRectEdgeBottom));
    // When the bar takes its own space, bounds 568 high leave 519 for the view; the max keeps a
    // container lower than the bar from giving a negative height.
    view->setFrame(fullHeight ? bounds
                              : CGRect{0, 0, bounds.width(), std::max<CGFloat>(0, bounds.height() - UITabBar::kHeight)});
    selected->layoutViewNow();
}
