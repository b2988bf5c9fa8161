/*
 * Fills a chat peer's profile by moving the given texts and medals into it, and joins the medal
 * ids into one text.
 */
#include "99_im/entity/OVChatUserInfoEntity.h"

OVChatUserInfoEntity::OVChatUserInfoEntity(std::int64_t uid, std::optional<std::string> avatar,
                                           std::int64_t followtype, std::optional<std::string> nickName,
                                           std::optional<std::string> sign, std::vector<std::int64_t> medals)
    : uid(uid),
      avatar(std::move(avatar)),
      followtype(followtype),
      nickname(std::move(nickName)),
      sign(std::move(sign)),
      medals(std::move(medals)) {}

std::string OVChatUserInfoEntity::medalsToString() const {
    std::string joined;
    for (std::size_t i = 0; i < medals.size(); ++i) {
        // The comma goes before each id but the first, so none is left at the end.
        if (i > 0) joined += ',';
        joined += std::to_string(medals[i]);
    }
    return joined;
}
