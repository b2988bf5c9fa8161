/*
 * Keeps one list of titles whose positions serve as the button indices everywhere, from creation
 * to the delegate callbacks. Showing copies the titles into a panel laid over a window; a tap
 * returns through the panel's handler, reaches the delegate and then takes the same dismissal path
 * that callers can use directly. The sheet refers to its panel weakly while the panel is given a
 * strong reference back, which dismissal has to clear.
 */
#include "uikit/UIActionSheet.h"

#include "uikit/AlertPanelView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

UIActionSheet::UIActionSheet(const std::string& title, Weak<UIActionSheetDelegate> delegate,
                             const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                             const std::vector<std::string>& otherButtonTitles)
    : title_(title), delegate_(std::move(delegate)) {
    if (!destructiveButtonTitle.empty()) {
        destructiveIndex_ = 0;
        titles_.push_back(destructiveButtonTitle);
    }
    for (const auto& t : otherButtonTitles) titles_.push_back(t);
    if (!cancelButtonTitle.empty()) {
        // Read before the push, so it is the slot the title is about to take: a destructive title
        // and two others put cancel at 3.
        cancelIndex_ = titles_.size();
        titles_.push_back(cancelButtonTitle);
    }
}

std::size_t UIActionSheet::addButtonWithTitle(const std::string& title) {
    titles_.push_back(title);
    return titles_.size() - 1;
}

std::string UIActionSheet::buttonTitleAtIndex(std::size_t index) const {
    return index < titles_.size() ? titles_[index] : std::string();
}

std::size_t UIActionSheet::firstOtherButtonIndex() const {
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        // An absent button's index is kNoButton, the largest size_t, which i never reaches, so
        // absence needs no test of its own.
        if (i != cancelIndex_ && i != destructiveIndex_) return i;
    }
    return kNoButton;
}

void UIActionSheet::showInView(const Ref<UIView>& view) {
    Ref<UIWindow> window = view ? UIWindow::windowOf(view.get()) : nullptr;
    if (!window) window = UIApplication::sharedApplication()->keyWindow();
    if (!window || isVisible()) return;
    auto panel = New<AlertPanelView>(AlertPanelStyle::Sheet);
    panel->setTitle(title_);
    for (std::size_t i = 0; i < titles_.size(); ++i) panel->addButton(titles_[i], i == destructiveIndex_);
    // Captured weakly so that the owner reference set below, which dismissal clears, is the one
    // that keeps the sheet alive.
    Weak<UIActionSheet> weak = weakSelf<UIActionSheet>();
    panel->setHandler([weak](std::size_t index) {
        if (auto self = weak.lock()) self->buttonTapped(index);
    });
    panel->setOwner(selfRef<UIActionSheet>());
    panel->setFrame(window->bounds());
    window->addSubview(panel);
    panel_ = panel;
}

void UIActionSheet::buttonTapped(std::size_t index) {
    // The delegate may dismiss the sheet inside this callback, which drops the panel's reference;
    // the local one keeps `this` valid. The dismissal that follows then finds no panel and returns
    // without repeating the callbacks.
    auto keep = selfRef<UIActionSheet>();
    if (auto d = delegate()) d->actionSheetClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void UIActionSheet::dismissWithClickedButtonIndex(std::size_t index, bool /*animated*/) {
    auto panel = panel_.lock();
    if (!panel) return;
    auto keep = selfRef<UIActionSheet>();
    if (auto d = delegate()) d->actionSheetWillDismissWithButtonIndex(*this, index);
    panel->removeFromSuperview();
    panel->setOwner(nullptr);
    // Cleared before the last callback, so the delegate already sees isVisible() as false there.
    panel_.reset();
    if (auto d = delegate()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}
