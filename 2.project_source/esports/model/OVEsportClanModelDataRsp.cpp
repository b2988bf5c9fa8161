/*
 * Binds the reply key "teams" to the list of OVEsportClanModel entries, through one table shared
 * by all callers.
 */
#include "esports/model/OVEsportClanModelDataRsp.h"

#include "esports/model/OVEsportClanModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportClanModelDataRsp>& OVEsportClanModelDataRsp::mapping() {
    using M = OVEsportClanModelDataRsp;
    static const auto table = ModelMapping<M>().field("teams", &M::teams);
    return table;
}
