/*
 * Maps the page of city matches; the key "subUnprofessionalGames" differs from the member it
 * fills, foundMatchData.
 */
#include "esports/model/OVEsportSubMatchModelDataRsp.h"

#include "esports/model/OVEsportMatchDetailModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportSubMatchModelDataRsp>& OVEsportSubMatchModelDataRsp::mapping() {
    using M = OVEsportSubMatchModelDataRsp;
    // DropBadElements lets one bad entry be left out instead of costing the whole page.
    static const auto table =
        ModelMapping<M>().field("subUnprofessionalGames", &M::foundMatchData, NullMapping::DropBadElements);
    return table;
}
