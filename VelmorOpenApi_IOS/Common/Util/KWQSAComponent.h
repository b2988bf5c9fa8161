#pragma once
// What the IM library asks of an optional analytics component the host may
// link in (registered in the class registry as "ZNQSA"). Every call may be
// left as it is; the library never depends on an answer.
#include <string>
#include <vector>

#include "core/NSObject.h"

class KWQSAComponent : public NSObject {
public:
    virtual void setSendPeriodMinutes(int /*minutes*/) {}
    virtual void setReportStrategy(int /*strategy*/) {}
    virtual void setQsaChannel(const std::string& /*channel*/) {}
    virtual void setStatEnable(bool /*enable*/) {}
    virtual void startWithAppkey(const std::string& /*appKey*/) {}
    virtual void trackCustomEvent(const std::string& /*event*/, const std::vector<std::string>& /*args*/) {}
    virtual void reportZK(const std::string& /*openId*/) {}
};
