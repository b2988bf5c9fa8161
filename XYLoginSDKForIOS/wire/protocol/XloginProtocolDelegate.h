#pragma once
// What the login protocol engine reads from and tells its sign-in process:
// the back signature of the key agreement, the login state and the
// password flag of a reply.
#include <cstdint>
#include <string>

#include "core/Bytes.h"

struct XloginNetStat;
struct XloginReplyOutcome;
class XloginTlv_0x149;

class XloginProtocolDelegate {
public:
    virtual ~XloginProtocolDelegate() = default;
    // 1 while the process holds a back signature.
    virtual int isEcdhBack() const = 0;
    virtual Bytes ecdhBackSig() const = 0;
    // Keeps the bytes and sets isEcdhBack to 1.
    virtual void setEcdhBackSig(const Bytes& sig) = 0;
    // 10, 11 and 12: the SMS-verify login.
    virtual int iLoginState() const = 0;
    virtual void protocolSetPwdFlag(std::int8_t flag) = 0;

    // ---- the outcome of a sent request, on the engine's queue ----
    // The statistics of the request, before each outcome.
    virtual void networkInfo(const XloginNetStat&) {}
    // Exactly one per request: success, a verification step, or a failure
    // with its result and error record.
    virtual void protocolReplyOutcome(const XloginReplyOutcome&) {}
    // Server tips of a reply, one second after it, on the engine's queue.
    virtual void protocolShowTips(const XloginTlv_0x149&) {}
    // A day ("20261214") whose log the server asked for.
    virtual void uploadLogWithDay(const std::string&) {}
    // The stored ticket of that name, account and app id is withdrawn.
    virtual void protocolRemoveSig(const std::string&, std::uint32_t, std::uint32_t) {}
    // A failed connection of a request: its re-send number, host and port.
    virtual void protocolRetryHost(int, const std::string&, std::uint16_t, long) {}
};
