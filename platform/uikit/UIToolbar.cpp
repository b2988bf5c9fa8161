/*
 * Turns a list of bar items into views laid out from left to right. setItems() builds one entry in
 * views_ for each item, null for spaces, and layoutSubviews() walks both lists by the same index,
 * so they must stay equal in length and order. Buttons pass taps to their item, and a change
 * observer on the item carries later changes back to the button and asks for a new layout.
 */
#include "uikit/UIToolbar.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"

namespace {
bool isSpace(const UIBarButtonItem& item, UIBarButtonSystemItem kind) {
    return item.isSystemItem() && item.systemItem() == kind;
}
}  // namespace

UIToolbar::UIToolbar(const CGRect& frame) : UIView(frame) {}

void UIToolbar::setItems(const std::vector<Ref<UIBarButtonItem>>& items, bool /*animated*/) {
    // The old views leave the bar before the list is cleared, since views_ is what finds them;
    // spaces have none.
    for (const auto& v : views_) {
        if (v) v->removeFromSuperview();
    }
    items_ = items;
    views_.clear();
    for (const auto& item : items_) {
        Ref<UIView> view;
        if (isSpace(*item, UIBarButtonSystemItem::FlexibleSpace) || isSpace(*item, UIBarButtonSystemItem::FixedSpace)) {
            view = nullptr;
        } else if (item->customView()) {
            view = item->customView();
        } else {
            auto button = New<UIButton>();
            button->setTitle(item->title(), UIControlStateNormal);
            // A picture item shows its picture and is known by its label.
            if (item->image()) button->setImage(item->image(), UIControlStateNormal);
            button->setAccessibilityLabel(item->accessibilityLabel());
            button->setTitleColor(item->tintColor() ? item->tintColor() : tintColor(), UIControlStateNormal);
            button->setEnabled(item->isEnabled());
            // The button's action holds the item weakly, so the button doesn't keep it alive; a
            // tap after the item is gone does nothing.
            Weak<UIBarButtonItem> weak = item;
            button->addTarget(
                Weak<NSObject>(),
                [weak](UIControl&, UIEvent*) {
                    if (auto i = weak.lock()) i->press();
                },
                UIControlEventTouchUpInside);
            view = button;
        }
        if (view) addSubview(view);
        // Spaces are pushed as null too, which keeps the indexes in step with items_.
        views_.push_back(view);
        // The button follows its item's later title, picture and enabled state.
        const Weak<UIToolbar> bar = weakSelf<UIToolbar>();
        const Weak<UIBarButtonItem> watched = item;
        const Weak<UIButton> shown = as<UIButton>(view);
        // The item stores this closure, so it captures weakly: a strong reference to the item
        // would be a cycle. For a space the button reference is empty and the observer returns at
        // once.
        item->setChangeObserver([bar, watched, shown] {
            auto button = shown.lock();
            auto changed = watched.lock();
            if (!button || !changed) return;
            button->setTitle(changed->title(), UIControlStateNormal);
            if (changed->image()) button->setImage(changed->image(), UIControlStateNormal);
            button->setAccessibilityLabel(changed->accessibilityLabel());
            button->setEnabled(changed->isEnabled());
            if (auto self = bar.lock()) self->setNeedsLayout();
        });
    }
    setNeedsLayout();
}

void UIToolbar::layoutSubviews() {
    auto b = bounds();
    CGFloat fixed = 0;
    int flexible = 0;
    // An explicit width wins, then a custom view's own width, then kItemWidth, which also serves a
    // fixed space without a width.
    auto widthOf = [](const UIBarButtonItem& item, const Ref<UIView>& view) {
        if (item.width() > 0) return item.width();
        return view && item.customView() ? view->frame().size.width : kItemWidth;
    };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (isSpace(*items_[i], UIBarButtonSystemItem::FlexibleSpace)) {
            ++flexible;
        } else {
            fixed += widthOf(*items_[i], views_[i]);
        }
    }
    // Flexible spaces split what is left equally: a 320 wide bar with 160 of fixed widths and two
    // of them gives 80 each. When the items overflow the bar the share is 0.
    CGFloat share = flexible > 0 ? std::max<CGFloat>(0, b.size.width - fixed) / flexible : 0;
    CGFloat x = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        bool flex = isSpace(*items_[i], UIBarButtonSystemItem::FlexibleSpace);
        CGFloat w = flex ? share : widthOf(*items_[i], views_[i]);
        if (views_[i]) {
            CGFloat h = items_[i]->customView() ? views_[i]->frame().size.height : b.size.height;
            // A custom view keeps its height and is centred, so one 30 high in a 44 high bar sits
            // at 7; buttons fill the height.
            views_[i]->setFrame(CGRect{x, (b.size.height - h) / 2, w, h});
        }
        x += w;
    }
}
