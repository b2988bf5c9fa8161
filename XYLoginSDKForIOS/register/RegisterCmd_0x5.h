#pragma once
// Registration command 0x5: proof of the SMS code (the token enciphered
// under the MD5 of the code).
#include "register/RegisterCmd.h"

class RegisterCmd_0x5 : public RegisterCmd {
public:
    RegisterCmd_0x5() : RegisterCmd(0x5) {}

    std::optional<std::string> msgCode;
    Bytes msgCodeMd5;

protected:
    bool encodeBody(Bytes& body) override;
    int decodeBody(XloginRecordReader& reader) override;
};
