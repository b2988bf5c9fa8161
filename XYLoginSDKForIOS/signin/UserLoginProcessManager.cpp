/*
 * Creates the sign-in processes, hands them out and finds them again by tag. Settings for the next
 * sign-in wait in the manager until a process is handed out, and applyPending then moves them into
 * it. Receivers and the run queue are passed to each process when it is made, and later changes
 * are pushed to the existing ones.
 */
#include "signin/UserLoginProcessManager.h"

#include "log/XyloginLogLine.h"

UserLoginProcessManager::UserLoginProcessManager(std::uint16_t clientVer, std::uint32_t pubNo,
                                                 std::uint32_t clientType, XloginSelfCallBackProcotol* delegate,
                                                 XloginCallbackProtocol* sdkDelegate)
    : wUserVer_(clientVer),
      dwUserPubNo_(pubNo),
      dwUserClientType_(clientType),
      managerDelegate_(delegate),
      managerSdkDelegate_(sdkDelegate) {
    XYLOGIN_LOG(Info, "UserLoginProcessManager init");
    // Made in the body, not the initialiser list, because makeProcess reads processQueue_, which
    // is declared after defaultProcess_.
    defaultProcess_ = makeProcess();
}

std::unique_ptr<UserLoginProcess> UserLoginProcessManager::makeProcess() const {
    auto process = std::make_unique<UserLoginProcess>(wUserVer_, dwUserPubNo_, dwUserClientType_, managerDelegate_);
    process->sdkDelegate = managerSdkDelegate_;
    if (processQueue_) process->setProtocolDispatchQueue(processQueue_);
    return process;
}

// Each setting is used once: it is cleared after the hand-over, so the following process does not
// inherit it. A sub app id of 0 and a null receiver mean nothing is waiting.
void UserLoginProcessManager::applyPending(UserLoginProcess& process) {
    for (const auto& [tag, tlv] : basicInfoTlvStore_) process.protocol().addBasicTlv(tlv);
    basicInfoTlvStore_.clear();
    if (dwTmpSubAppid != 0) {
        process.dwTmpSubAppid = dwTmpSubAppid;
        dwTmpSubAppid = 0;
    }
    if (tmpDelegate) {
        process.sdkDelegate = tmpDelegate;
        tmpDelegate = nullptr;
    }
}

// Consumes the waiting settings on every call; a lookup by tag leaves them in place.
UserLoginProcess& UserLoginProcessManager::defaultUserLoginProcess() {
    applyPending(*defaultProcess_);
    return *defaultProcess_;
}

UserLoginProcess& UserLoginProcessManager::emptyUserLoginProcess() {
    std::lock_guard lock(poolMutex_);
    UserLoginProcess* chosen = nullptr;
    // There is no break, so the last idle process wins.
    for (auto& process : processArray_)
        if (!process->isInUse) chosen = process.get();
    if (!chosen) {
        processArray_.push_back(makeProcess());
        chosen = processArray_.back().get();
    }
    // The order matters: the reset clears isInUse, so the claim has to follow it.
    chosen->resetLoginProcess();
    chosen->isInUse = true;
    applyPending(*chosen);
    return *chosen;
}

UserLoginProcess* UserLoginProcessManager::userLoginProcessByTag(std::int64_t tag) {
    // Tag 0 always names the default process, also when a later set-up
    // made this manager after other processes had taken index 0.
    if (tag == 0) return defaultProcess_.get();
    // With a default index of 20 and one pool process at 30, tags 0 and 20 give the default
    // process, 30 the pool one and 40 null.
    if (static_cast<std::int64_t>(defaultProcess_->dwProcessIndex()) == tag) return defaultProcess_.get();
    for (auto& process : processArray_)
        if (static_cast<std::int64_t>(process->dwProcessIndex()) == tag) return process.get();
    return nullptr;
}

void UserLoginProcessManager::setProcessDispatchQueue(std::shared_ptr<DispatchQueue> queue) {
    XYLOGIN_LOG(Info, "userLoginProcess setLoginQueue");
    processQueue_ = std::move(queue);
    // A null queue is stored for later processes, but existing ones keep the queue they have.
    if (!processQueue_) return;
    defaultProcess_->setProtocolDispatchQueue(processQueue_);
    for (auto& process : processArray_) process->setProtocolDispatchQueue(processQueue_);
}

void UserLoginProcessManager::setPublicBasicInfoTlv(const Ref<XloginTlv>& tlv) {
    if (tlv) basicInfoTlvStore_[tlv->getTlvTagString()] = tlv;
}

void UserLoginProcessManager::detach() {
    managerDelegate_ = nullptr;
    managerSdkDelegate_ = nullptr;
    tmpDelegate = nullptr;
    auto detachProcess = [](UserLoginProcess& process) {
        // The delegate goes before the disconnect, so an outcome raised by closing reaches nobody.
        process.setTheDelegate(nullptr);
        process.sdkDelegate = nullptr;
        process.disconnect();
    };
    detachProcess(*defaultProcess_);
    for (auto& process : processArray_) detachProcess(*process);
}

void UserLoginProcessManager::forgetReceiver(XloginCallbackProtocol* receiver) {
    if (managerSdkDelegate_ == receiver) managerSdkDelegate_ = nullptr;
    if (tmpDelegate == receiver) tmpDelegate = nullptr;
    if (defaultProcess_->sdkDelegate == receiver) defaultProcess_->sdkDelegate = nullptr;
    for (auto& process : processArray_)
        if (process->sdkDelegate == receiver) process->sdkDelegate = nullptr;
}
