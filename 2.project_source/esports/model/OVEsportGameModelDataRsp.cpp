/*
 * Binds the reply key "games" to the list of leagues, each decoded through the OVEsportGameModel
 * table.
 */
#include "esports/model/OVEsportGameModelDataRsp.h"

#include "esports/model/OVEsportGameModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGameModelDataRsp>& OVEsportGameModelDataRsp::mapping() {
    using M = OVEsportGameModelDataRsp;
    static const auto table = ModelMapping<M>().field("games", &M::games);
    return table;
}
