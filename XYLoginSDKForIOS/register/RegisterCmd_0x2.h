/*
 * Answers the picture of a code 1 reply by sending token, typed code and picSigData back.
 */
#pragma once
// Registration command 0x2: the answer to a verification picture.
#include "register/RegisterCmd.h"

class RegisterCmd_0x2 : public RegisterCmd {
public:
    RegisterCmd_0x2() : RegisterCmd(0x2) {}

    std::uint8_t cType = 0;
    std::optional<std::string> verifyCode;

protected:
    bool encodeBody(Bytes& body) override;
    int decodeBody(XloginRecordReader& reader) override { return decodeResultTokenNotice(reader); }
    // 255 brings a result part that is skipped, leaving the notice to be read.
    bool acceptsResultCode(std::uint8_t code) const override { return code <= 3 || code == 255; }
};
