/*
 * Maps the root field "redPacket", the name used in the query of OVEsportRedDetailModel; the two
 * must stay equal.
 */
#include "esports/model/OVEsportRedDetailModelDataRsp.h"

#include "esports/model/OVEsportRedDetailModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportRedDetailModelDataRsp>& OVEsportRedDetailModelDataRsp::mapping() {
    using M = OVEsportRedDetailModelDataRsp;
    static const auto table = ModelMapping<M>().field("redPacket", &M::redPacket);
    return table;
}
