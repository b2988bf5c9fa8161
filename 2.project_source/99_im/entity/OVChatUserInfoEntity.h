#pragma once
// A chat peer's profile, as the screens show it and the contacts table keeps it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVChatUserInfoEntity : public NSObject {
public:
    OVChatUserInfoEntity() = default;
    OVChatUserInfoEntity(std::int64_t uid, std::optional<std::string> avatar, std::int64_t followtype,
                         std::optional<std::string> nickName, std::optional<std::string> sign,
                         std::vector<std::int64_t> medals);

    std::int64_t uid = 0;
    std::optional<std::string> avatar;
    std::int64_t followtype = 0;  // as the community's user-home reply gives it
    std::optional<std::string> nickname;
    std::optional<std::string> sign;
    std::vector<std::int64_t> medals;  // medal ids in server order

    // "3,12"; empty without medals.
    std::string medalsToString() const;
};
