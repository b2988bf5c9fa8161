/*
 * Keeps one shared manager that makes the floating button at the first getFloatButton() and
 * returns the same button from then on. The hidden state lives in the manager, so it can be set
 * before the button exists. The mutex guards making and resetting the instance, not the button.
 */
#include "personal/SuspendButtonManager.h"

#include <mutex>

#include "personal/SuspendButtonController.h"
#include "uikit/UIButton.h"

namespace {
std::mutex suspendButtonManagerMutex;
Ref<SuspendButtonManager>& suspendButtonManagerInstance() {
    static Ref<SuspendButtonManager> manager;
    return manager;
}
}  // namespace

Ref<SuspendButtonManager> SuspendButtonManager::instance() {
    std::lock_guard<std::mutex> lock(suspendButtonManagerMutex);
    if (!suspendButtonManagerInstance()) suspendButtonManagerInstance() = New<SuspendButtonManager>();
    return suspendButtonManagerInstance();
}

void SuspendButtonManager::resetForTesting() {
    std::lock_guard<std::mutex> lock(suspendButtonManagerMutex);
    suspendButtonManagerInstance().reset();
}

void SuspendButtonManager::setHidden(bool hidden) {
    // Remembered even without a button; getFloatButton applies it when it makes one.
    hidden_ = hidden;
    if (button_) button_->setHidden(hidden);
}

Ref<UIButton> SuspendButtonManager::getFloatButton() {
    if (!button_) {
        button_ = UIButton::buttonWithType(UIButtonType::Custom);
        button_->setAccessibilityLabel("礼物");
        // Set the holding view before the first call: the button is placed and added only while it
        // is being made.
        auto holder = SuspendButtonController::suspendSuperView();
        // In a holder of 300 by 600 the button's origin is (250, 400).
        const CGRect area = holder ? holder->bounds() : CGRect();
        // Right edge, a third of the way up from the bottom.
        button_->setFrame(CGRect{{area.size.width - kButtonSize, area.size.height * 2 / 3}, {kButtonSize, kButtonSize}});
        button_->setHidden(hidden_);
        if (holder) holder->addSubview(button_);
    }
    return button_;
}
