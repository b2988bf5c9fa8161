/*
 * Maps the outer envelope of the answer: a numeric code and, under data, the nested body model.
 */
#include "gamedata/OVProfileAndHistoryRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVProfileAndHistoryRsp>& OVProfileAndHistoryRsp::mapping() {
    using M = OVProfileAndHistoryRsp;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("code", &M::code)
        .field("data", &M::data);
    return table;
}
