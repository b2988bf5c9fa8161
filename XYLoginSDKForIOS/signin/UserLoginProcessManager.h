#pragma once
// Owns the sign-in processes of the core: one default process (tag 0 for
// the first manager of the app) and a pool that only grows, each process
// known by its tag. Buffers the settings that go to the next process handed
// out, and gives the run queue to every process's engine.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "signin/UserLoginProcess.h"
#include "tlv/XloginTlv.h"

class UserLoginProcessManager {
public:
    UserLoginProcessManager(std::uint16_t clientVer, std::uint32_t pubNo, std::uint32_t clientType,
                            XloginSelfCallBackProcotol* delegate, XloginCallbackProtocol* sdkDelegate);

    UserLoginProcess& defaultUserLoginProcess();
    // The last idle pool process, else a new one; reset and claimed.
    UserLoginProcess& emptyUserLoginProcess();
    UserLoginProcess* userLoginProcessByTag(std::int64_t tag);
    void setProcessDispatchQueue(std::shared_ptr<DispatchQueue> queue);
    void setPublicBasicInfoTlv(const Ref<XloginTlv>& tlv);
    // Detaches every process from the core and the result receiver.
    void detach();
    void forgetReceiver(XloginCallbackProtocol* receiver);

    std::uint32_t dwTmpSubAppid = 0;
    std::uint32_t dwLastSubAppid = 0;
    XloginCallbackProtocol* tmpDelegate = nullptr;

private:
    std::unique_ptr<UserLoginProcess> makeProcess() const;
    void applyPending(UserLoginProcess& process);

    std::uint16_t wUserVer_;
    std::uint32_t dwUserPubNo_;
    std::uint32_t dwUserClientType_;
    XloginSelfCallBackProcotol* managerDelegate_;
    XloginCallbackProtocol* managerSdkDelegate_;
    std::unique_ptr<UserLoginProcess> defaultProcess_;
    std::vector<std::unique_ptr<UserLoginProcess>> processArray_;
    std::shared_ptr<DispatchQueue> processQueue_;
    std::map<std::string, Ref<XloginTlv>> basicInfoTlvStore_;
    std::mutex poolMutex_;
};
