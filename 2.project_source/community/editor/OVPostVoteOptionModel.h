#pragma once
// One option of a thread's poll, as the community server sends it.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostVoteOptionModel : public NSObject {
public:
    // Ticked in a poll block and not sent yet; never sent or decoded.
    bool isSelected = false;
    std::int64_t polloptionid = 0;
    std::int64_t tid = 0;
    std::int64_t votes = 0;
    // Kept as received; options are shown in list order.
    std::int64_t displayorder = 0;
    // The option's text; in an image poll the picture's caption.
    std::string pollOption;
    std::string imgInfo;
    // Non-zero: the signed-in user chose this option.
    std::int64_t isSet = 0;

    static const ModelMapping<OVPostVoteOptionModel>& mapping();
};
