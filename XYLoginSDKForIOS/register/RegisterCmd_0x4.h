/*
 * Sends just the token that identifies the registration.
 */
#pragma once
// Registration command 0x4: resend the SMS code.
#include "register/RegisterCmd.h"

class RegisterCmd_0x4 : public RegisterCmd {
public:
    RegisterCmd_0x4() : RegisterCmd(0x4) {}

protected:
    bool encodeBody(Bytes& body) override { return putShort(body, tokenData); }
    int decodeBody(XloginRecordReader& reader) override { return decodeResultTokenNotice(reader); }
    // Code 5 is added because its result part holds the resend wait, wNextResendTime and
    // wTotalTimeOver.
    bool acceptsResultCode(std::uint8_t code) const override { return code <= 3 || code == 5 || code == 255; }
};
