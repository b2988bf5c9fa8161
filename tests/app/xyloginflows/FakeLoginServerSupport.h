#pragma once
// Points the login library at a loopback login server: agrees keys with it
// and makes its binary front the only server (the transfer channel connects
// to the same port).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "LoginFakeServer.h"
#include "XloginSdk_v2.h"
#include "core/RunLoop.h"
#include "network/settings/DeploymentSettings.h"
#include "LoginFakeTcpFront.h"
#include "crypto/XloginEcdh.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/XyloginPlatformData.h"
#include "transport/RemortServerList.h"

namespace flowstest {
inline void pointAtFakeServer(LoginFakeServer& target, LoginFakeTcpFront& front) {
    XloginEcdhResult agreed;
    ASSERT_EQ(XloginEcdh::initShareKey(target.publicKeyHex(), agreed), 0);
    auto& info = XyloginPlatformInfo::shared();
    info.ecdhShareKey = agreed.shareKey;
    info.ecdhCliPubKey = agreed.publicKey;
    info.netState = RemortServerList::kHostTypeCellular;
    for (auto type : {TryServerSet::Binary, TryServerSet::Http}) {
        auto& list = info.stServerinfo().list(RemortServerList::kHostTypeCellular, type);
        for (std::size_t i = 0; i < TryServerSet::kSlotCount; ++i) {
            const bool used = i == 0 && type == TryServerSet::Binary;
            list.setHostList(used ? std::optional<std::string>("127.0.0.1") : std::nullopt,
                             used ? static_cast<std::uint16_t>(front.port()) : 0, i);
        }
        list.resetTryOrder();
    }
}

// Transfers made after this connect to the front's port.
inline void useFakeTransferPort(LoginFakeTcpFront& front) {
    DeploymentSettings::shared().setString(-1, "xyloginTransferPort", std::to_string(front.port()));
}

// Signs the account in with its password, so that its tickets (the ST
// ticket of the side flows among them) are stored; true on success.
inline bool signInForTickets(XloginSdk_v2& sdk, const std::string& account, const std::string& password,
                             std::uint32_t appid) {
    struct Waiter : XloginCallbackProtocol_v2 {
        int outcome = 0;
        void loginSuccessSig_v2(const std::string&, const std::vector<Ref<MemSig>>&, const Ref<XloginUserInfo>&,
                                std::int64_t) override {
            outcome = 1;
        }
        void loginFailed_v2(const std::string&, std::int32_t, const Ref<XloginErrInfo>&, std::int64_t) override {
            outcome = -1;
        }
    };
    auto waiter = std::make_shared<Waiter>();
    if (sdk.getUserSigAndBasicInfoByLogin_v2(account, appid, 0x210A4, password, 1, waiter) != 0) return false;
    return RunLoop::main().runUntil([&] { return waiter->outcome != 0; }, 15.0) && waiter->outcome == 1;
}

// Waits for work on the library's own queues while the main queue stands
// still (callbacks posted to it stay undelivered); false after 15 s.
inline bool waitWithoutMainQueue(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline void resetLoginPlatform() {
    XyloginPlatformData::resetShared();
    XyloginPlatformInfo::resetShared();
}
}  // namespace flowstest
