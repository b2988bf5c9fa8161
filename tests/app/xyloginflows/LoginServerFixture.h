#pragma once
// Points the login library at one loopback login server: agrees keys with
// it and makes its binary front the only server of every list.
#include <gtest/gtest.h>

#include "LoginFakeServer.h"
#include "LoginFakeTcpFront.h"
#include "crypto/XloginEcdh.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "transport/RemortServerList.h"

namespace flowstest {
inline void pointAtLoginServer(LoginFakeServer& target, LoginFakeTcpFront& front) {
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
}  // namespace flowstest
