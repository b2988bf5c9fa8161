#pragma once
// A comment on a bet, a league or an amateur match.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel;

class OVEsportGuessCommentModel : public NSObject {
public:
    std::string id;
    std::uint64_t uid = 0;  // the author
    Ref<OVEsportUserModel> user;
    std::uint64_t replyToUid = 0;  // 0 when it answers nobody
    Ref<OVEsportUserModel> replyToUser;
    std::string replyToId;
    Value replyToComment;  // "id", "content"
    Value betId;  // the bet topic: "id", "name", "shortName"
    Value gameId;  // the league topic: "id", "name"
    std::string content;
    std::uint64_t likes = 0;
    std::uint64_t createTime = 0;  // Unix seconds
    std::int64_t type = 0;  // as the server sends it

    // Not mapped: kept by the screens.
    Value refId;

    static const ModelMapping<OVEsportGuessCommentModel>& mapping();
};
