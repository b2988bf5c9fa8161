/*
 * Holds an alert's titles, message and input fields, and builds a panel from them each time it is
 * shown over the key window. Button indices are positions in the title list; the display order is
 * handed to the panel separately. A tap goes to the delegate and then through the dismissal that
 * callers can also start themselves. While shown, the panel is given a strong reference to the
 * alert, and the alert keeps a weak one to the panel.
 */
#include "uikit/UIAlertView.h"

#include "uikit/AlertPanelView.h"
#include "uikit/UIApplication.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

UIAlertView::UIAlertView(const std::string& title, const std::string& message, Weak<UIAlertViewDelegate> delegate,
                         const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : title_(title), message_(message), delegate_(std::move(delegate)) {
    if (!cancelButtonTitle.empty()) {
        // Cancel goes in first, so with it the other titles start at 1, and without it at 0.
        cancelIndex_ = 0;
        titles_.push_back(cancelButtonTitle);
    }
    for (const auto& t : otherButtonTitles) titles_.push_back(t);
}

std::size_t UIAlertView::addButtonWithTitle(const std::string& title) {
    titles_.push_back(title);
    return titles_.size() - 1;
}

std::string UIAlertView::buttonTitleAtIndex(std::size_t index) const {
    return index < titles_.size() ? titles_[index] : std::string();
}

std::size_t UIAlertView::firstOtherButtonIndex() const {
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        if (i != cancelIndex_) return i;
    }
    return kNoButton;
}

void UIAlertView::setAlertViewStyle(UIAlertViewStyle style) {
    style_ = style;
    // Every style change discards the previous fields with whatever was typed in them, even when
    // the same style is set again.
    fields_.clear();
    if (style == UIAlertViewStyle::Default) return;
    auto first = New<UITextField>();
    // For LoginAndPasswordInput this first field stays readable; the second one added below is the
    // secure one.
    first->setSecureTextEntry(style == UIAlertViewStyle::SecureTextInput);
    fields_.push_back(first);
    if (style == UIAlertViewStyle::LoginAndPasswordInput) {
        auto password = New<UITextField>();
        password->setSecureTextEntry(true);
        fields_.push_back(password);
    }
}

Ref<UITextField> UIAlertView::textFieldAtIndex(std::size_t index) const {
    return index < fields_.size() ? fields_[index] : nullptr;
}

void UIAlertView::show() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    // With no key window, or while already shown, the call does nothing.
    if (!window || isVisible()) return;
    auto panel = New<AlertPanelView>(AlertPanelStyle::Alert);
    panel->setTitle(title_);
    panel->setMessage(message_);
    for (const auto& t : titles_) panel->addButton(t);
    // Only the order changes, not the indices: Cancel, A, B at 0, 1, 2 gives the order 1, 2, 0.
    // One or two buttons stay as added.
    if (titles_.size() > 2 && cancelIndex_ != kNoButton) {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < titles_.size(); ++i) {
            if (i != cancelIndex_) order.push_back(i);
        }
        order.push_back(cancelIndex_);
        panel->setOrder(order);
    }
    for (const auto& f : fields_) panel->addTextField(f);
    // A weak capture leaves the owner reference below, cleared on dismissal, as the one keeping
    // the alert alive.
    Weak<UIAlertView> weak = weakSelf<UIAlertView>();
    panel->setHandler([weak](std::size_t index) {
        if (auto self = weak.lock()) self->buttonTapped(index);
    });
    panel->setOwner(selfRef<UIAlertView>());
    panel->setFrame(window->bounds());
    window->addSubview(panel);
    panel_ = panel;
    // Focus is requested only once the panel holding the field is in the window.
    if (!fields_.empty()) fields_.front()->becomeFirstResponder();
}

void UIAlertView::buttonTapped(std::size_t index) {
    // Keeps the alert alive if the delegate dismisses it during the callback; the dismissal below
    // then returns early for lack of a panel.
    auto keep = selfRef<UIAlertView>();
    if (auto d = delegate()) d->alertViewClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

void UIAlertView::dismissWithClickedButtonIndex(std::size_t index, bool /*animated*/) {
    auto panel = panel_.lock();
    if (!panel) return;
    auto keep = selfRef<UIAlertView>();
    if (auto d = delegate()) d->alertViewWillDismissWithButtonIndex(*this, index);
    // The fields belong to the alert and outlive the panel, so they give up focus before it is
    // removed.
    for (const auto& f : fields_) f->resignFirstResponder();
    panel->removeFromSuperview();
    panel->setOwner(nullptr);
    // From here isVisible() is false, so the final callback already sees the alert as gone.
    panel_.reset();
    if (auto d = delegate()) d->alertViewDidDismissWithButtonIndex(*this, index);
}
