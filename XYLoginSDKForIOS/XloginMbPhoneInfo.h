#pragma once
// The bound-phone facts of a sign-in that needs an SMS code, passed to the
// host's SMS-code callback.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"

class XloginMbPhoneInfo : public NSObject {
public:
    ~XloginMbPhoneInfo() override;

    std::optional<std::string> sProtectInfo;
    std::string sCountryCode;
    std::string sPhoneNo;
    std::uint32_t dwMbPhoneStatus = 0;
    std::uint16_t wAvailMsgCnt = 0;
    std::uint16_t wTimeLimit = 0;
    std::uint16_t wMbGuideType = 0;
    std::optional<std::string> sMbGuideMsg;
    std::uint16_t wMbGuideInfoType = 0;
    std::optional<std::string> sMbGuideInfo;
    std::string sUnionVerifyUrl;
    std::uint8_t ucBackMobileState = 0;
    std::optional<std::string> sBakCountryCode;
    std::optional<std::string> sBakMobile;
};
