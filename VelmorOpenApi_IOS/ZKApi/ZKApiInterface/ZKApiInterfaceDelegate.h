#pragma once
// What the app hears from the IM app through the share facade.
#include <map>
#include <string>

#include "core/NSObject.h"

class ZKBaseReq;
class ZKBaseResp;

class ZKApiInterfaceDelegate {
public:
    virtual ~ZKApiInterfaceDelegate() = default;
    virtual void onReq(const Ref<ZKBaseReq>& request) = 0;
    virtual void onResp(const Ref<ZKBaseResp>& response) = 0;
    virtual void isOnlineResponse(const std::map<std::string, std::string>& states) = 0;
};
