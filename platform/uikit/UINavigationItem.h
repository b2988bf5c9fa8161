#pragma once
// What a navigation bar shows for one controller: title or title view, the
// bar button items on each side, the back item that controllers pushed above
// it show, and whether the back button is hidden.
#include <functional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class UIView;
class UIBarButtonItem;

class UINavigationItem : public NSObject {
public:
    UINavigationItem() = default;
    explicit UINavigationItem(std::string title) : title_(std::move(title)) {}

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    Ref<UIView> titleView() const { return titleView_; }
    void setTitleView(const Ref<UIView>& view);

    // The first item of the list, or null.
    Ref<UIBarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(const Ref<UIBarButtonItem>& item, bool animated = false);
    const std::vector<Ref<UIBarButtonItem>>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<Ref<UIBarButtonItem>> items, bool animated = false);
    Ref<UIBarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(const Ref<UIBarButtonItem>& item, bool animated = false);
    // The first item is the right-most.
    const std::vector<Ref<UIBarButtonItem>>& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(std::vector<Ref<UIBarButtonItem>> items, bool animated = false);

    // Shown by the bar when a controller above this one is on top; its title
    // replaces this item's title in the back button.
    Ref<UIBarButtonItem> backBarButtonItem() const { return backItem_; }
    void setBackBarButtonItem(const Ref<UIBarButtonItem>& item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);

    // The bar showing this item rebuilds when it (or one of its bar button
    // items) changes; one observer.
    void setChangeObserver(std::function<void()> observer);

private:
    void itemDidChange();
    void observeItems();

    std::string title_;
    Ref<UIView> titleView_;
    std::vector<Ref<UIBarButtonItem>> left_;
    std::vector<Ref<UIBarButtonItem>> right_;
    Ref<UIBarButtonItem> backItem_;
    bool hidesBackButton_ = false;
    std::function<void()> changeObserver_;
};
