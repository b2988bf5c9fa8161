#pragma once
// The bound-phone record of the library's text-message checks.
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class XloginMbPhoneInfo : public NSObject {
public:
    std::string sCountryCode;
    std::string sPhoneNo;
    std::uint16_t wAvailMsgCnt = 0;
    std::uint16_t wTimeLimit = 0;
    std::uint32_t dwMbPhoneStatus = 0;
    std::string sUnionVerifyUrl;
};
