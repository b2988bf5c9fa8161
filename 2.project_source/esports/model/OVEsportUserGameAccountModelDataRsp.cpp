/*
 * Takes the hits from "usersOfGame", the root field of the search text in OVEsportUserGameAccount,
 * so both spellings must stay equal.
 */
#include "esports/model/OVEsportUserGameAccountModelDataRsp.h"

#include "esports/model/OVEsportUserGameAccount.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUserGameAccountModelDataRsp>& OVEsportUserGameAccountModelDataRsp::mapping() {
    using M = OVEsportUserGameAccountModelDataRsp;
    static const auto table = ModelMapping<M>().field("usersOfGame", &M::usersOfGame);
    return table;
}
