#pragma once
// The error record the login library passes with every failure: the code, a
// title and message fit for an alert, optional additional information and
// the account concerned. Filled on the run queue, read by the host on the
// main queue after the relay posted it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/NSObject.h"

class XloginErrInfo : public NSObject {
public:
    XloginErrInfo() = default;
    XloginErrInfo(std::uint16_t code, std::string title, std::optional<std::string> message)
        : wErrorCode(code), sErrorTitle(std::move(title)), sErrorMsg(std::move(message)) {}

    // Account of the request; none until the failure relay fills it.
    std::optional<std::string> sErrorUserAccount;
    // The server's code when the reply carries an error item, else the library's.
    std::uint16_t wErrorCode = 0;
    std::string sErrorTitle;
    // None when the library has no message for the failure.
    std::optional<std::string> sErrorMsg;
    // Kind of the additional information, and the information itself.
    std::uint16_t wErrorAddType = 0;
    std::string sErrorAdd;
    // Further details of the failing flow.
    std::map<std::string, std::string> detailInfo;

    // "wErrorCode=7 sErrorMsg=... sErrorAdd=(null) detailInfo=(null)".
    std::string description() const;
};
