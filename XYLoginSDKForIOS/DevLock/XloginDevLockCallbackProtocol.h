#pragma once
// What the device-lock flow tells its delegate. Every operation is
// optional: the default body returns false ("not answered"), and the flow
// then reports the outcome through onDevLockFail (a missing failure
// operation) or logs it (a delegate that lacks even that one). An
// implementation returns true.
#include <cstdint>

#include "core/NSObject.h"

class XloginDevLocStatusInfo;
class XloginErrInfo;

class XloginDevLockCallbackProtocol {
public:
    virtual ~XloginDevLockCallbackProtocol() = default;
    virtual bool onQueryStatusSucc(std::uint32_t /*devSetup*/, const Ref<XloginDevLocStatusInfo>& /*detail*/) {
        return false;
    }
    virtual bool onQueryStatusFail(std::int32_t /*code*/, const Ref<XloginErrInfo>& /*error*/) { return false; }
    virtual bool onAskSmsSucc(std::uint16_t /*availMsgCnt*/, std::uint16_t /*timeLimit*/) { return false; }
    virtual bool onAskSmsFail(std::int32_t /*code*/, std::uint16_t /*availMsgCnt*/, std::uint16_t /*timeLimit*/,
                              const Ref<XloginErrInfo>& /*error*/) {
        return false;
    }
    virtual bool onOpenDevLockSucc() { return false; }
    virtual bool onOpenDevLockFail(std::int32_t /*code*/, const Ref<XloginErrInfo>& /*error*/) { return false; }
    // The server did not accept the SMS code (1209).
    virtual bool onCheckSmsCodeFailed(const Ref<XloginErrInfo>& /*error*/) { return false; }
    virtual bool onCloseDevLockSucc() { return false; }
    virtual bool onCloseDevLockFail(std::int32_t /*code*/, const Ref<XloginErrInfo>& /*error*/) { return false; }
    // Any failure the operations above do not take: 1 network, 16 otherwise.
    virtual bool onDevLockFail(std::int32_t /*code*/, const Ref<XloginErrInfo>& /*error*/) { return false; }
};
