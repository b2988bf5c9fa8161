#pragma once
// A bar of items (often the accessory above the keyboard). Items lay out
// left to right: fixed spaces take their width, flexible spaces share what
// is left, custom views keep their width, titled items get a button. A tap
// on an item's button presses the item; the button follows the item's later
// title, picture and enabled state.
#include <vector>

#include "uikit/UIView.h"

class UIBarButtonItem;

class UIToolbar : public UIView {
public:
    static constexpr CGFloat kHeight = 44;
    static constexpr CGFloat kItemWidth = 60;

    explicit UIToolbar(const CGRect& frame = CGRect());

    const std::vector<Ref<UIBarButtonItem>>& items() const { return items_; }
    void setItems(const std::vector<Ref<UIBarButtonItem>>& items, bool animated = false);
    // The view standing for each item (null for spaces).
    const std::vector<Ref<UIView>>& itemViews() const { return views_; }

    CGSize intrinsicContentSize() const override { return CGSize{UIViewNoIntrinsicMetric, kHeight}; }
    CGSize sizeThatFits(CGSize size) const override { return CGSize{size.width, kHeight}; }
    void layoutSubviews() override;

private:
    std::vector<Ref<UIBarButtonItem>> items_;
    std::vector<Ref<UIView>> views_;
};
