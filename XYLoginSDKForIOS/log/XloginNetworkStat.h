#pragma once
// The statistics of one sign-in request that the protocol engine hands to
// the sign-in process for its log record.
#include <cstdint>
#include <string>

struct XloginNetworkStat {
    std::uint16_t wCmd = 0;
    std::uint16_t wSubCmd = 0;
    std::int16_t wRst = 0;
    std::uint32_t dwUsed = 0;
    std::uint32_t dwCalUsed = 0;
    std::uint16_t wTry = 0;
    std::string acHostName;
    std::string acHostIp;
    std::uint16_t wPort = 0;
    std::uint8_t cConn = 0;
    std::uint8_t cNetType = 0;
    std::uint8_t cNetwork = 0;
    std::string acErrorStr;
    std::uint16_t wSendDataLen = 0;
    std::uint16_t wResvDataLen = 0;
};
