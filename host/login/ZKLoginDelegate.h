#pragma once
// What the login wrapper tells the sign-in screen that set itself as its
// delegate. Every method has an empty default body.
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class XloginUserInfo;
class XloginErrInfo;

class ZKLoginDelegate {
public:
    virtual ~ZKLoginDelegate() = default;

    virtual void onLoginSuccess(const Ref<XloginUserInfo>& /*userInfo*/) {}
    // Null when the failure has no error info.
    virtual void onLoginFailed(const Ref<XloginErrInfo>& /*errInfo*/) {}
    virtual void showPicture(const Bytes& /*picData*/, const std::string& /*wording*/) {}
};
