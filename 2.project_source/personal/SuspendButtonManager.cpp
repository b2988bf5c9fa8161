#include "personal/SuspendButtonManager.h"

#include <mutex>

#include "personal/SuspendButtonController.h"
#include "uikit/UIButton.h"

namespace {
std::mutex mutex;
Ref<SuspendButtonManager>& shared() {
    static Ref<SuspendButtonManager> manager;
    return manager;
}
}  // namespace

Ref<SuspendButtonManager> SuspendButtonManager::instance() {
    std::lock_guard<std::mutex> lock(mutex);
    if (!shared()) shared() = New<SuspendButtonManager>();
    return shared();
}

void SuspendButtonManager::resetForTesting() {
    std::lock_guard<std::mutex> lock(mutex);
    shared().reset();
}

void SuspendButtonManager::setHidden(bool hidden) {
    hidden_ = hidden;
    if (button_) button_->setHidden(hidden);
}

Ref<UIButton> SuspendButtonManager::getFloatButton() {
    if (!button_) {
        button_ = UIButton::buttonWithType(UIButtonType::Custom);
        auto holder = SuspendButtonController::suspendSuperView();
        const CGRect area = holder ? holder->bounds() : CGRect();
        // Right edge, a third of the way up from the bottom.
        button_->setFrame(CGRect{{area.size.width - kButtonSize, area.size.height * 2 / 3}, {kButtonSize, kButtonSize}});
        button_->setHidden(hidden_);
        if (holder) holder->addSubview(button_);
    }
    return button_;
}
