/*
 * Shows one button per item and keeps the buttons in step with the items, the selection and the
 * tint. New items rebuild the buttons, while a changed item, selection or tint only refreshes
 * them. A tap passes its index to the tap handler and does not itself change the selection.
 */
#include "uikit/UITabBar.h"

#include <algorithm>

#include "uikit/UIColor.h"
#include "uikit/UITabBarButton.h"
#include "uikit/UITabBarItem.h"

namespace {
UITabBar::Appearance& appearanceSlot() {
    static UITabBar::Appearance appearance;
    return appearance;
}
}  // namespace

UITabBar::Appearance& UITabBar::appearance() { return appearanceSlot(); }

void UITabBar::resetAppearanceForTesting() { appearanceSlot() = Appearance{}; }

UITabBar::UITabBar(const CGRect& frame) : UIView(frame) {}

void UITabBar::didInit() {
    UIView::didInit();
    // The shared defaults are copied here once, so changing them later does not affect a bar
    // already set up.
    const auto& a = appearance();
    if (a.tintColor) setTintColor(a.tintColor);
    if (a.barTintColor) setBarTintColor(a.barTintColor);
    backgroundImage_ = a.backgroundImage;
    selectionIndicatorImage_ = a.selectionIndicatorImage;
    shadowImage_ = a.shadowImage;
    if (a.translucent) translucent_ = *a.translucent;
}

void UITabBar::setItems(std::vector<Ref<UITabBarItem>> items, bool) {
    items_ = std::move(items);
    // A selection survives new items only if it is among them.
    if (selected_ && std::find(items_.begin(), items_.end(), selected_) == items_.end()) selected_.reset();
    rebuild();
}

void UITabBar::setSelectedItem(const Ref<UITabBarItem>& item) {
    // Null passes and clears the selection; an item not in the bar is ignored.
    if (item && std::find(items_.begin(), items_.end(), item) == items_.end()) return;
    selected_ = item;
    refreshButtons();
}

void UITabBar::setBarTintColor(const Ref<UIColor>& color) {
    barTintColor_ = color;
    setBackgroundColor(color);
}

Ref<UIColor> UITabBar::unselectedItemTintColor() const { return UIColor::grayColor(); }

void UITabBar::rebuild() {
    for (auto& b : buttons_) b->removeFromSuperview();
    buttons_.clear();
    // The callbacks hold the bar weakly, since a strong reference would make a cycle through the
    // buttons it owns.
    Weak<UITabBar> weak = selfRef<UITabBar>();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = New<UITabBarButton>(items_[i]);
        button->addTarget(
            Weak<NSObject>{},
            [weak, i](UIControl&, UIEvent*) {
                auto bar = weak.lock();
                if (bar && bar->tapHandler_) bar->tapHandler_(i);
            },
            UIControlEventTouchUpInside);
        items_[i]->setChangeObserver([weak] {
            if (auto bar = weak.lock()) bar->refreshButtons();
        });
        buttons_.push_back(button);
        addSubview(button);
    }
    layoutSubviews();
    refreshButtons();
}

void UITabBar::refreshButtons() {
    for (auto& b : buttons_) {
        b->setSelected(b->item() == selected_);
        b->update(tintColor(), unselectedItemTintColor());
    }
}

void UITabBar::tintColorDidChange() { refreshButtons(); }

void UITabBar::layoutSubviews() {
    // Also avoids dividing by zero below. With 320 points and 5 buttons, each is 64 wide and the
    // third starts at 128.
    if (buttons_.empty()) return;
    CGRect b = bounds();
    CGFloat width = b.width() / static_cast<CGFloat>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setFrame(CGRect{width * static_cast<CGFloat>(i), 0, width, b.height()});
        buttons_[i]->layoutSubviews();
    }
}
