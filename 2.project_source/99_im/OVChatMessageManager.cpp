#include "99_im/OVChatMessageManager.h"

#include <mutex>

#include "99_im/entity/OVChatMessageEntity.h"
#include "core/Value.h"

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

OVChatMessageManager::OVChatMessageManager() = default;
OVChatMessageManager::~OVChatMessageManager() = default;
void OVChatMessageManager::didInit() { NSObject::didInit(); }

void OVChatMessageManager::startNetworkClock() { networkClockStarted_ = true; }

void OVChatMessageManager::addDelegate(const Weak<OVChatMessageManagerDelegate>& delegate) {
    if (delegate.expired()) return;
    delegateArrays_.push_back(New<OVChatMessageDelegateSub>(delegate));
}

void OVChatMessageManager::removeDelegate(const OVChatMessageManagerDelegate* delegate) {
    if (!delegate) return;
    std::erase_if(delegateArrays_, [delegate](const Ref<OVChatMessageDelegateSub>& box) {
        auto live = box->delegate.lock();
        return !live || live.get() == delegate;
    });
}

void OVChatMessageManager::removeAllDelegates() {
    for (auto& box : delegateArrays_) box->delegate.reset();
    delegateArrays_.clear();
}

void OVChatMessageManager::forEachDelegate(const std::function<void(OVChatMessageManagerDelegate&)>& call) {
    auto boxes = delegateArrays_;
    for (const auto& box : boxes) {
        if (auto delegate = box->delegate.lock()) call(*delegate);
    }
}

void OVChatMessageManager::messageNoReadTotalChanged(std::int64_t total) {
    forEachDelegate([total](OVChatMessageManagerDelegate& d) { d.messageNoReadHasTotalChange(total); });
}

void OVChatMessageManager::loginNotify(const NSNotification&) { loginDealForMessageManager(); }
void OVChatMessageManager::logoutNotify(const NSNotification&) { logoutDealForMessageManager(); }
void OVChatMessageManager::loginDealForMessageManager() {}
void OVChatMessageManager::logoutDealForMessageManager() { removeAllDelegates(); }
void OVChatMessageManager::buildMessageManager() {}
std::string OVChatMessageManager::getDeviceId() const { return {}; }
void OVChatMessageManager::observeSessionState() {}
void OVChatMessageManager::sendMessage(const Ref<OVChatMessageEntity>& message) { publish(message, false); }
void OVChatMessageManager::reSendMessage(const Ref<OVChatMessageEntity>& message) { publish(message, true); }
void OVChatMessageManager::publish(const Ref<OVChatMessageEntity>&, bool) {}
void OVChatMessageManager::setCacheMsg(std::uint64_t, const std::string&) {}
std::optional<std::string> OVChatMessageManager::getCacheLocalMessageId(std::uint64_t) const { return std::nullopt; }
void OVChatMessageManager::removeMsgId(std::uint64_t) {}
void OVChatMessageManager::messageDelivered(std::uint16_t) {}
void OVChatMessageManager::messageMQTTFlowDeadline(const NSNotification&) {}
void OVChatMessageManager::handleMessage(const Bytes&, const std::string&, bool) {}
void OVChatMessageManager::setMessageHasRed() {}
void OVChatMessageManager::setMessageHasRed(const std::string&) {}
void OVChatMessageManager::deleteChatHistoryForSessionId(const std::string&, bool) {}
void OVChatMessageManager::deleteChatMessageMayChangeRecentMessage(const std::string&) {}
void OVChatMessageManager::notiHasUpdateContact(const Ref<OVChatUserInfoEntity>&) {}
void OVChatMessageManager::connectWithFreshPassword() {}
void OVChatMessageManager::reconcilePendingMessages() {}
std::string OVChatMessageManager::pendingMapKey() const { return "chatMessageId" + getDeviceId(); }

std::shared_ptr<Value> OVChatMessageManager::safeTransFromMessage(const OVChatMessageEntity&, bool) const {
    return std::make_shared<Value>(Value::object());
}
Ref<OVChatMessageEntity> OVChatMessageManager::safeModifyMessage(const Value&) const {
    return New<OVChatMessageEntity>();
}
std::optional<std::string> OVChatMessageManager::dictionaryToJson(const Value&) { return std::nullopt; }
std::shared_ptr<Value> OVChatMessageManager::dictionaryWithJsonString(const std::optional<std::string>&) {
    return nullptr;
}
