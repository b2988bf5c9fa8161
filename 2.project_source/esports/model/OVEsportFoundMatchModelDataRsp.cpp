/*
 * Reads the array "unprofessionalGames" into foundMatchData as OVEsportMatchDetailModel objects,
 * leaving out bad entries through the DropBadElements policy.
 */
#include "esports/model/OVEsportFoundMatchModelDataRsp.h"

#include "esports/model/OVEsportMatchDetailModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportFoundMatchModelDataRsp>& OVEsportFoundMatchModelDataRsp::mapping() {
    using M = OVEsportFoundMatchModelDataRsp;
    static const auto table =
        ModelMapping<M>().field("unprofessionalGames", &M::foundMatchData, NullMapping::DropBadElements);
    return table;
}
