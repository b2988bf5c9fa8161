#pragma once
// The host's optional log delegate: every library log line, and every
// finished sign-in record.
#include <cstdint>
#include <string>

#include "core/ValueFwd.h"

class XloginLogDelegate {
public:
    virtual ~XloginLogDelegate() = default;
    virtual void log(const std::string& /*file*/, const std::string& /*func*/, std::int32_t /*line*/,
                     const std::string& /*msg*/) {}
    virtual void loginInfo(const Value& /*record*/) {}
};
