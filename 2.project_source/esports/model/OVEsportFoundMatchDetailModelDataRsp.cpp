/*
 * Unwraps the single object under "unprofessionalGame" into matchDetailModel; the list reply uses
 * the plural key "unprofessionalGames" with the same element type.
 */
#include "esports/model/OVEsportFoundMatchDetailModelDataRsp.h"

#include "esports/model/OVEsportMatchDetailModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportFoundMatchDetailModelDataRsp>& OVEsportFoundMatchDetailModelDataRsp::mapping() {
    using M = OVEsportFoundMatchDetailModelDataRsp;
    static const auto table = ModelMapping<M>().field("unprofessionalGame", &M::matchDetailModel);
    return table;
}
