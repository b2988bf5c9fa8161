#pragma once
// What a sign-in process hands to the core: the engine's outcome of each
// request, on the run queue.
#include "protocol/XloginReplyOutcome.h"

class UserLoginProcess;

class XloginSelfCallBackProcotol {
public:
    virtual ~XloginSelfCallBackProcotol() = default;
    virtual void processOutcome(UserLoginProcess& process, const XloginReplyOutcome& outcome) = 0;
};
