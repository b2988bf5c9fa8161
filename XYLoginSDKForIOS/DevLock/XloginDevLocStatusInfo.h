/*
 * A plain record without behaviour: XloginDevLockSdk::getQueryStatusDetail copies the decoded
 * answer items into it, and onQueryStatusSucc receives it.
 */
#pragma once
// The device-lock status handed to the host after a status query.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class XloginDevLocStatusInfo : public NSObject {
public:
    std::uint32_t dwDevSetup = 0;
    std::int8_t cAllowSet = 0;
    // Taken from item 0x3, unless a non-empty item 0x12 replaces it.
    std::optional<std::string> sProtectInfo;
    std::optional<std::string> sWarnTitle;
    std::optional<std::string> sWarnMsg;
    std::uint16_t wWarnInfoType = 0;
    std::optional<std::string> sWarnInfo;
    // This and the other phone fields keep their defaults when the answer has no item 0x4.
    std::optional<std::string> sCountryCode;
    std::optional<std::string> sPhoneNo;
    std::uint32_t dwMbPhoneStatus = 0;
    std::uint16_t wAvailMsgCnt = 0;
    std::uint16_t wTimeLimit = 0;
    std::uint16_t wMbGuideType = 0;
    std::optional<std::string> sMbGuideMsg;
    std::uint16_t wMbGuideInfoType = 0;
    std::optional<std::string> sMbGuideInfo;
    std::optional<Bytes> sTransferInfo;
};
