/*
 * Reads the array "attendingUnprofessionalGames" into mineMatchs, with the DropBadElements policy
 * set on this field so that a bad entry is left out.
 */
#include "esports/model/OVEsportFoundMatchMineModelDataRsp.h"

#include "esports/model/OVEsportMatchMineModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportFoundMatchMineModelDataRsp>& OVEsportFoundMatchMineModelDataRsp::mapping() {
    using M = OVEsportFoundMatchMineModelDataRsp;
    static const auto table =
        ModelMapping<M>().field("attendingUnprofessionalGames", &M::mineMatchs, NullMapping::DropBadElements);
    return table;
}
