#include "99_im/OVChatMessageManager.h"

#include <mutex>

#include "99_im/OVChatMessageManagerDelegate.h"

namespace {
std::mutex ovChatMessageManagerMutex;
Ref<OVChatMessageManager>& ovChatMessageManagerInstance() {
    static Ref<OVChatMessageManager> manager;
    return manager;
}
}  // namespace

Ref<OVChatMessageManager> OVChatMessageManager::instance() {
    std::lock_guard<std::mutex> lock(ovChatMessageManagerMutex);
    if (!ovChatMessageManagerInstance()) ovChatMessageManagerInstance() = New<OVChatMessageManager>();
    return ovChatMessageManagerInstance();
}

void OVChatMessageManager::resetForTesting() {
    std::lock_guard<std::mutex> lock(ovChatMessageManagerMutex);
    ovChatMessageManagerInstance().reset();
}

void OVChatMessageManager::startNetworkClock() { networkClockStarted_ = true; }

void OVChatMessageManager::addDelegate(const Weak<OVChatMessageManagerDelegate>& delegate) {
    if (delegate.expired()) return;
    delegates_.push_back(delegate);
}

void OVChatMessageManager::removeDelegate(const OVChatMessageManagerDelegate* delegate) {
    std::erase_if(delegates_, [delegate](const Weak<OVChatMessageManagerDelegate>& weak) {
        auto live = weak.lock();
        return !live || live.get() == delegate;
    });
}

void OVChatMessageManager::messageNoReadTotalChanged(std::int64_t total) {
    auto listeners = delegates_;
    for (const auto& weak : listeners) {
        if (auto delegate = weak.lock()) delegate->messageNoReadHasTotalChange(total);
    }
}
