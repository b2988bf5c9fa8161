#pragma once
// Registration command 0x3: asks whether the user's SMS to the server has
// arrived. From version 1 on the token is also sent enciphered under the MD5
// of the SMS text the user was asked to send.
#include "register/RegisterCmd.h"

class RegisterCmd_0x3 : public RegisterCmd {
public:
    RegisterCmd_0x3() : RegisterCmd(0x3) {}

    std::optional<std::string> phoneNo;
    std::optional<std::string> msgCode;
    Bytes msgCodeMd5;

protected:
    bool encodeBody(Bytes& body) override;
    int decodeBody(XloginRecordReader& reader) override { return decodeResultTokenNotice(reader); }
    bool acceptsResultCode(std::uint8_t code) const override { return code <= 4 || code == 255; }
};
