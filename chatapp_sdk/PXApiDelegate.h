#pragma once
// What the app hears from the chat app: requests it sends to the app and
// answers to the app's own requests. Both are optional.
#include "core/NSObject.h"

class BaseReq;
class BaseResp;

class PXApiDelegate {
public:
    virtual ~PXApiDelegate() = default;
    virtual void onReq(const Ref<BaseReq>& /*request*/) {}
    virtual void onResp(const Ref<BaseResp>& /*response*/) {}
};
