#pragma once
// Registration command 0x7: checks an account text (phone, e-mail or
// account) and learns the account bound to it.
#include "register/RegisterCmd.h"

class RegisterCmd_0x7 : public RegisterCmd {
public:
    RegisterCmd_0x7() : RegisterCmd(0x7) {}

    std::uint8_t cQueryType = 0;
    std::optional<std::string> queryStr;
    std::uint32_t dwAppid = 0;
    std::optional<std::string> bindingUin;

protected:
    bool encodeBody(Bytes& body) override;
    int decodeBody(XloginRecordReader& reader) override;
};
