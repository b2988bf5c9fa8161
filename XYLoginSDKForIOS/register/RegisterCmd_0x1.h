#pragma once
// Registration command 0x1: the phone number and device facts of the
// first-generation flow.
#include "register/RegisterCmd.h"

class RegisterCmd_0x1 : public RegisterCmd {
public:
    RegisterCmd_0x1() : RegisterCmd(0x1) {}

    std::optional<std::string> phoneNo, osVer, appName, appVer;
    std::uint8_t cCountry = 0, cLang = 0, cSigType = 0;
    std::uint32_t dwAppid = 0, dwClientIp = 0;
    std::optional<std::string> imei, iccid;

protected:
    explicit RegisterCmd_0x1(std::uint16_t cmd) : RegisterCmd(cmd) {}
    bool encodeBody(Bytes& body) override;
    int decodeBody(XloginRecordReader& reader) override { return decodeResultTokenNotice(reader); }
};
