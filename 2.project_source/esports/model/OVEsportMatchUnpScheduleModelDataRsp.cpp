/*
 * Maps the page of rounds with DropBadElements, so the list can be shorter than the one the server
 * sent.
 */
#include "esports/model/OVEsportMatchUnpScheduleModelDataRsp.h"

#include "esports/model/OVEsportMatchUnpScheduleModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchUnpScheduleModelDataRsp>& OVEsportMatchUnpScheduleModelDataRsp::mapping() {
    using M = OVEsportMatchUnpScheduleModelDataRsp;
    static const auto table =
        ModelMapping<M>().field("unprofessionalSchedules", &M::unprofessionalSchedules, NullMapping::DropBadElements);
    return table;
}
