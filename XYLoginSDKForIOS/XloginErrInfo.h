#pragma once
// The error record the login library passes with a failure.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"

class XloginErrInfo : public NSObject {
public:
    XloginErrInfo() = default;
    XloginErrInfo(std::uint16_t code, std::string title, std::optional<std::string> message)
        : wErrorCode(code), sErrorTitle(std::move(title)), sErrorMsg(std::move(message)) {}

    std::uint16_t wErrorCode = 0;
    std::string sErrorTitle;
    // None when the library has no message for the failure.
    std::optional<std::string> sErrorMsg;
    std::uint16_t wErrorAddType = 0;
    std::string sErrorAdd;
};
