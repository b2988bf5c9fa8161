/*
 * Holds the one shared manager in a slot guarded by a mutex and wires it up in didInit(): it is
 * its own data source, listens for sign-out, and adds the tap action to the button. Sign-out takes
 * the button down and empties the slot, so the next instance() call builds a fresh manager.
 */
#include "personal/suspend/SuspendButtonManager.h"

#include <mutex>

#include "6_util/UIImage+Orvyn.h"
#include "base/OVBaseViewController.h"
#include "core/NSNotificationCenter.h"
#include "session/OVSession.h"
#include "uikit/ShapedButton.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "web/OVPersonalCenterViewController.h"

namespace {

std::mutex& suspendManagerMutex() {
    static std::mutex mutex;
    return mutex;
}

Ref<SuspendButtonManager>& suspendManagerSlot() {
    static Ref<SuspendButtonManager> manager;
    return manager;
}

}  // namespace

Ref<SuspendButtonManager> SuspendButtonManager::instance() {
    std::lock_guard lock(suspendManagerMutex());
    // The manager is built under the lock, so nothing that runs during its construction may call
    // instance(), hasInstance() or destroy(); the mutex is not recursive.
    if (!suspendManagerSlot()) suspendManagerSlot() = New<SuspendButtonManager>();
    return suspendManagerSlot();
}

bool SuspendButtonManager::hasInstance() {
    std::lock_guard lock(suspendManagerMutex());
    return suspendManagerSlot() != nullptr;
}

void SuspendButtonManager::resetForTesting() {
    Ref<SuspendButtonManager> old;
    {
        std::lock_guard lock(suspendManagerMutex());
        // Moved out under the lock and released after it, so teardown never runs while the mutex
        // is held.
        old = std::move(suspendManagerSlot());
    }
    if (old) old->releaseFloat();
}

SuspendButtonManager::~SuspendButtonManager() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void SuspendButtonManager::didInit() {
    SuspendButtonController::didInit();
    // Must come before addAction(), which makes the button and thereby asks for its first picture.
    setDataSource(weakSelf<SuspendButtonManager>());
    const Weak<SuspendButtonManager> weak = weakSelf<SuspendButtonManager>();
    NSNotificationCenter::defaultCenter().addObserver(this, OrvynLogoutNotificationName, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->onLogout(note);
    });
    addAction();
}

void SuspendButtonManager::addAction() {
    const Weak<SuspendButtonManager> weak = weakSelf<SuspendButtonManager>();
    getFloatButton()->addTarget(
        selfRef<SuspendButtonManager>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->onFloatButtonClick();
        },
        UIControlEventTouchUpInside);
}

// The mode is ignored: each state gets the same named picture.
Ref<UIImage> SuspendButtonManager::suspendButtonControllerImage(SuspendButtonController&, std::int64_t) {
    return UIImage_Orvyn::ovImageNamed(kImageName);
}

void SuspendButtonManager::onFloatButtonClick() {
    // A tap on a tucked button only brings it out.
    if (suspendEdgeNow()) return;
    if (!OVSession::sharedInstance()->isLogin()) {
        TapBlockDelegate::showAlert("", kGuestMessage, "以后再说", {"现在登录"}, [](std::size_t index) {
            if (index == 1) OVSession::sharedInstance()->logout();
        });
        return;
    }
    // Without a tab controller whose selected page is a navigation controller, the tap does
    // nothing and no event is recorded.
    auto tabs = std::dynamic_pointer_cast<UITabBarController>(parentVC());
    auto nav = tabs ? std::dynamic_pointer_cast<UINavigationController>(tabs->selectedViewController()) : nullptr;
    if (!nav) return;
    auto page = New<OVPersonalCenterViewController>();
    page->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(page, true);
    OVBaseViewController::event("me_vip");
}

// The button goes first, so it disappears even if someone else still holds the manager. The
// observer's locked reference keeps this object alive through destroy().
void SuspendButtonManager::onLogout(const NSNotification&) {
    releaseFloat();
    destroy();
}

void SuspendButtonManager::destroy() {
    std::lock_guard lock(suspendManagerMutex());
    // The identity check keeps an old manager from dropping a newer one.
    if (suspendManagerSlot().get() == this) suspendManagerSlot() = nullptr;
}
