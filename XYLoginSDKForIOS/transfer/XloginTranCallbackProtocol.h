#pragma once
// What a transfer front tells the flow that owns it: the answer's payload
// or the failure of one transfer. The v2 forms also name the front; by
// default they hand over to the plain forms.
#include <optional>
#include <string>

#include "core/Bytes.h"

class XloginTranSdk;

class XloginTranCallbackProtocol {
public:
    virtual ~XloginTranCallbackProtocol() = default;
    virtual void tranSuccessWithData(const Bytes& data) = 0;
    // 1 the connection failed or dropped (18 a connect that failed), 16 an
    // answer that cannot be read or refuses, 180 the server refused the
    // key-agreement form.
    virtual void tranFailed(int result, const std::optional<std::string>& msg) = 0;
    virtual void tranSuccess_v2(XloginTranSdk& /*sdk*/, const Bytes& data) { tranSuccessWithData(data); }
    virtual void tranFailed_v2(XloginTranSdk& /*sdk*/, int result, const std::optional<std::string>& msg) {
        tranFailed(result, msg);
    }
};
