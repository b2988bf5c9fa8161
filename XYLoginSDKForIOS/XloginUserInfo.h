#pragma once
// The basic facts of a signed-in account that the login library hands back.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"

class XloginUserInfo : public NSObject {
public:
    XloginUserInfo() = default;
    XloginUserInfo(std::uint32_t uin, std::string nickName, std::optional<std::string> faceUrl = std::nullopt)
        : dwUserUin(uin), sNickName(std::move(nickName)), sFaceUrl(std::move(faceUrl)) {}

    std::uint32_t dwUserUin = 0;
    std::string sNickName;
    // The avatar address; none when the account has no avatar.
    std::optional<std::string> sFaceUrl;
};
