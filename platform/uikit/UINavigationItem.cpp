/*
 * Stores what the bar shows for one controller and reports changes to a single observer. Setters
 * store the value and then call itemDidChange(); those taking bar button items first run
 * observeItems(), so a later change inside such an item travels the same path to the observer.
 */
#include "uikit/UINavigationItem.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UIView.h"

void UINavigationItem::setTitle(const std::string& title) {
    // An equal title is not reported, which spares the bar a needless rebuild.
    if (title == title_) return;
    title_ = title;
    itemDidChange();
}

void UINavigationItem::setTitleView(const Ref<UIView>& view) {
    titleView_ = view;
    itemDidChange();
}

Ref<UIBarButtonItem> UINavigationItem::leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }

void UINavigationItem::setLeftBarButtonItem(const Ref<UIBarButtonItem>& item, bool animated) {
    // Null becomes an empty list, not a list holding a null, so clearing the item really leaves
    // the side empty.
    setLeftBarButtonItems(item ? std::vector<Ref<UIBarButtonItem>>{item} : std::vector<Ref<UIBarButtonItem>>{},
                          animated);
}

void UINavigationItem::setLeftBarButtonItems(std::vector<Ref<UIBarButtonItem>> items, bool) {
    left_ = std::move(items);
    // New items are wired up before the change is reported, so they can already report when the
    // observer runs.
    observeItems();
    itemDidChange();
}

Ref<UIBarButtonItem> UINavigationItem::rightBarButtonItem() const {
    return right_.empty() ? nullptr : right_.front();
}

void UINavigationItem::setRightBarButtonItem(const Ref<UIBarButtonItem>& item, bool animated) {
    setRightBarButtonItems(item ? std::vector<Ref<UIBarButtonItem>>{item} : std::vector<Ref<UIBarButtonItem>>{},
                           animated);
}

void UINavigationItem::setRightBarButtonItems(std::vector<Ref<UIBarButtonItem>> items, bool) {
    right_ = std::move(items);
    observeItems();
    itemDidChange();
}

void UINavigationItem::setBackBarButtonItem(const Ref<UIBarButtonItem>& item) {
    backItem_ = item;
    observeItems();
    itemDidChange();
}

void UINavigationItem::setHidesBackButton(bool hides, bool) {
    if (hides == hidesBackButton_) return;
    hidesBackButton_ = hides;
    itemDidChange();
}

// Replaces the previous observer and does not call the new one; whoever sets it must read the
// current state itself.
void UINavigationItem::setChangeObserver(std::function<void()> observer) {
    changeObserver_ = std::move(observer);
    observeItems();
}

void UINavigationItem::observeItems() {
    // Bar button items report to this item, which reports to the bar.
    Weak<UINavigationItem> weak = std::static_pointer_cast<UINavigationItem>(shared_from_this());
    auto forward = [weak] {
        if (auto self = weak.lock()) self->itemDidChange();
    };
    for (auto* list : {&left_, &right_}) {
        for (auto& item : *list) {
            if (item) item->setChangeObserver(forward);
        }
    }
    if (backItem_) backItem_->setChangeObserver(forward);
}

void UINavigationItem::itemDidChange() {
    if (changeObserver_) changeObserver_();
}
