#pragma once
// Registration command 0x6: password, nickname and account details; the
// reply carries the new account number, its ksid and items, enciphered
// under the same key as the request (the MD5 of the SMS code, or without a
// token the deployment's registration key).
#include "register/RegisterCmd.h"

class RegisterCmd_0x6 : public RegisterCmd {
public:
    RegisterCmd_0x6() : RegisterCmd(0x6) {}

    // The key of a request without a token (setting "xyloginRegisterDefaultKey").
    static Bytes defaultKey();

    std::optional<std::string> msgCode;
    std::optional<std::string> userPwd;
    std::uint64_t llUin = 0;
    Bytes msgCodeMd5;
    Bytes freeSigData;
    std::uint8_t cForceFlag = 0;
    std::optional<std::string> regAccount;
    std::uint8_t cLang = 0;
    std::optional<std::string> jumpEmailUrl = std::string("http:");
    std::optional<std::string> appUrl;
    std::optional<std::string> userNick;
    Bytes msgValidSig;
    Bytes mGuid;
    Bytes mPassWord;
    std::uint64_t ddwMUin = 0;
    std::uint32_t dwSubAppid = 0;
    std::uint8_t cSmsVerifyLoginFlag = 0;
    std::optional<std::string> appName;
    std::uint32_t dwOpenDevLockFlag = 0;
    // True when the reply named a main account (item 12): an SMS-verify sign-in follows.
    bool hasMainUin = false;

protected:
    bool encodeBody(Bytes& body) override;
    int decodeBody(XloginRecordReader& reader) override;

private:
    bool decodePlain(const Bytes& plain);
};
