#pragma once
// The poll of a thread: what the poll editor fills before sending, and the
// poll data of a thread reply.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostVoteModel : public NSObject {
public:
    std::string text;
    std::int64_t expiration = 0;
    std::int64_t isImage = 0;
    std::int64_t multiple = 0;
    std::vector<std::string> pollTextArray;
    std::vector<std::string> pollImg;

    std::int64_t tid = 0;
    std::int64_t maxChoices = 0;
    std::int64_t voters = 0;
    std::int64_t allowVote = 0;
    Value pollOption;
    // The options as shown: sorted by votes after a vote (local, not sent).
    Value sortOption;

    static const ModelMapping<OVPostVoteModel>& mapping();
};
