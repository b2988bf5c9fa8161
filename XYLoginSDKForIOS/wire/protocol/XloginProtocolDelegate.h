#pragma once
// What the login protocol engine reads from and tells its sign-in process:
// the back signature of the key agreement, the login state and the
// password flag of a reply.
#include <cstdint>

#include "core/Bytes.h"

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
};
