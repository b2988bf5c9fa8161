/*
 * Takes the entries from "cashs", the root field that getCashsStringWithToken() queries, so both
 * spellings must stay equal.
 */
#include "esports/model/OVEsportUserCashModelDataRsp.h"

#include "esports/model/OVEsportUserCashModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUserCashModelDataRsp>& OVEsportUserCashModelDataRsp::mapping() {
    using M = OVEsportUserCashModelDataRsp;
    static const auto table = ModelMapping<M>().field("cashs", &M::cashs);
    return table;
}
