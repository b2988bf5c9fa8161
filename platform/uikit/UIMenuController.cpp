/*
 * Keeps the edit menu's items and visibility, and filters the items through the current first
 * responder at each query. setMenuVisible posts its notifications on a real change; chooseItem
 * hides the menu first and performs the action afterwards, looking the responder up again in
 * between. The responder is not stored here, so the list of shown items follows the focus.
 */
#include "uikit/UIMenuController.h"

#include "core/NSNotificationCenter.h"
#include "uikit/UIResponder.h"
#include "uikit/UIView.h"

namespace {

// Returning a reference to the slot lets resetForTesting replace the shared object.
Ref<UIMenuController>& sharedMenuControllerSlot() {
    static Ref<UIMenuController> shared = New<UIMenuController>();
    return shared;
}

UIMenuActionResponder* menuActionResponder() {
    auto responder = UIResponder::currentFirstResponder();
    return dynamic_cast<UIMenuActionResponder*>(responder.get());
}

}  // namespace

Ref<UIMenuController> UIMenuController::sharedMenuController() { return sharedMenuControllerSlot(); }

void UIMenuController::resetForTesting() { sharedMenuControllerSlot() = New<UIMenuController>(); }

void UIMenuController::setTargetRect(const CGRect& rect, const Ref<UIView>& view) {
    targetRect_ = rect;
    targetView_ = view;
}

std::vector<UIMenuItem> UIMenuController::visibleItems() const {
    std::vector<UIMenuItem> shown;
    const auto* responder = menuActionResponder();
    if (!responder) return shown;
    for (const auto& item : menuItems_) {
        if (responder->canPerformAction(item.action)) shown.push_back(item);
    }
    return shown;
}

void UIMenuController::setMenuVisible(bool visible, bool /*animated*/) {
    if (visible == visible_) return;
    if (visible) {
        if (visibleItems().empty()) return;
        // Posted before visible_ changes, so observers still see the menu as hidden.
        NSNotificationCenter::defaultCenter().post(UIMenuControllerWillShowMenuNotification, selfRef());
        visible_ = true;
        return;
    }
    NSNotificationCenter::defaultCenter().post(UIMenuControllerWillHideMenuNotification, selfRef());
    visible_ = false;
}

bool UIMenuController::chooseItem(const std::string& title) {
    if (!visible_) return false;
    for (const auto& item : visibleItems()) {
        if (item.title != title) continue;
        // The loop runs over copies, so item stays valid even when an observer replaces the menu's
        // items.
        setMenuVisible(false, true);
        // The responder may have changed while the notification ran.
        if (auto* responder = menuActionResponder(); responder && responder->canPerformAction(item.action)) {
            responder->performMenuAction(item.action);
        }
        // True means that the item was shown, even if the responder no longer takes the action.
        return true;
    }
    return false;
}
