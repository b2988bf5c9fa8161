/*
 * Pairs the answer's code with its body; data is a Ref and can be null, so test it before reading
 * the lists.
 */
#pragma once
// The answer of "query/queryProfileAndHistory/".
#include <cstdint>

#include "core/NSObject.h"
#include "gamedata/OVProfileAndHistoryModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVProfileAndHistoryRsp : public NSObject {
public:
    std::int64_t code = 0;
    Ref<OVProfileAndHistoryModel> data;

    static const ModelMapping<OVProfileAndHistoryRsp>& mapping();
};
