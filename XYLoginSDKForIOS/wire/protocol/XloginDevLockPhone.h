#pragma once
// The bound phone of a device-lock SMS check, filled from a reply's TLVs
// 0x174 to 0x196 for the sign-in process.
#include <cstdint>
#include <optional>
#include <string>

struct XloginDevLockPhone {
    std::string sCountryCode;
    std::string sPhoneNo;
    std::uint16_t wAvailMsgCnt = 0;
    std::uint16_t wTimeLimit = 0;
    std::uint32_t dwMbPhoneStatus = 0;
    std::optional<std::string> sUnionVerifyUrl;
    std::uint16_t wMbGuideType = 0;
    std::optional<std::string> sMbGuideMsg;
    std::uint16_t wMbGuideInfoType = 0;
    std::optional<std::string> sMbGuideInfo;
    std::optional<std::string> sProtectInfo;
    std::optional<std::string> sBakCountryCode;
    std::optional<std::string> sBakMobile;
    std::uint8_t ucBackMobileState = 0;
};
