#pragma once
// The transfer command (0x812) of the loopback login server: opens a
// request of either key form, reads the transfer body (with the ST ticket
// the server issued, or anonymous), hands the payload to the handler of its
// role and frames the answer. A role without a handler gets its payload back.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "core/Bytes.h"

class XloginEcdh;

class LoginFakeTransfer {
public:
    // The answer's payload, or none to refuse the transfer (reply code 1).
    using RoleHandler = std::function<std::optional<Bytes>(const Bytes& payload, std::uint32_t uin)>;

    explicit LoginFakeTransfer(const XloginEcdh& key) : key_(key) {}

    static bool isTransfer(const Bytes& request);
    void setRoleHandler(std::uint32_t role, RoleHandler handler) { handlers_[role] = std::move(handler); }
    // The next `count` key-agreement requests are refused (0xB4) with a back signature.
    void setEcdhRefusals(int count) { ecdhRefusals_ = count; }
    std::size_t transferCount() const { return transfers_; }
    // The role and payload of the last transfer that could be read.
    std::uint32_t lastRole() const { return lastRole_; }
    const Bytes& lastPayload() const { return lastPayload_; }
    // Whether the last transfer went out in the key-agreement form, and the
    // back signature it carried when it did not.
    bool lastWasEcdh() const { return lastWasEcdh_; }
    const Bytes& lastBackSig() const { return lastBackSig_; }

    // The reply packet; none when the request cannot be read.
    std::optional<Bytes> answer(const Bytes& request);

    static Bytes backSig() { return toBytes("fake-back-sig"); }

private:
    const XloginEcdh& key_;
    std::map<std::uint32_t, RoleHandler> handlers_;
    int ecdhRefusals_ = 0;
    std::size_t transfers_ = 0;
    std::uint32_t lastRole_ = 0;
    Bytes lastPayload_;
    bool lastWasEcdh_ = false;
    Bytes lastBackSig_;
};
