/*
 * Maps the "schedules" key to the list of stages, using one table shared by later calls.
 */
#include "esports/model/OVEsportScheduModelDataRsp.h"

#include "esports/model/OVEsportScheduModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportScheduModelDataRsp>& OVEsportScheduModelDataRsp::mapping() {
    using M = OVEsportScheduModelDataRsp;
    static const auto table = ModelMapping<M>().field("schedules", &M::schedules);
    return table;
}
