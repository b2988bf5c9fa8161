/*
 * Takes the honours from "gloryUsers", the root field that getGloryStringWithUid() queries, so
 * both spellings must stay equal.
 */
#include "esports/model/OVEsportUserGloryModelDataRsp.h"

#include "esports/model/OVEsportUserGloryModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUserGloryModelDataRsp>& OVEsportUserGloryModelDataRsp::mapping() {
    using M = OVEsportUserGloryModelDataRsp;
    static const auto table = ModelMapping<M>().field("gloryUsers", &M::gloryUsers);
    return table;
}
