#include "esports/model/OVEsportTeamMatchOffDataModel.h"

#include "core/Value.h"
#include "esports/model/OVEsportTeamMatchOffDataBanListModel.h"
#include "esports/model/OVEsportTeamMatchOffPersonalDataModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "foundation/GraphQLText.h"
#include "foundation/ValueAccess.h"
#include "network/mapping/ModelMapper.h"

std::string OVEsportTeamMatchOffDataModel::getJsonParamWithMatchId(const std::string& matchId, std::int64_t round) {
    return "{teamMatchDatas(match: " + graphql::str(matchId) + ", round: " + graphql::integer(round) +
           ") {team {id,name,logo},banList {code,name,icon},duration,killAmount,isWin,killMost,kdaMost,"
           "fightRateMost,lhMost,gpmMost,money,output,eyes,killGuLun,firstBloodTime,firstKillTime,breakBarrackTime,"
           "breakTowerTime,personalData {player,hero {code,name,icon},money,output,kill,death,assists,kda,gpm,lh,eyes,"
           "killGuLun}}}";
}

std::vector<Ref<OVEsportTeamMatchOffDataModel>> OVEsportTeamMatchOffDataModel::teamsOfGameFromReply(
    const Value& reply) {
    const Value* list = objectAtKeyPath(reply, "data.teamMatchDatas");
    if (!list || !list->is_array()) return {};
    auto teams = ModelMapper::modelsOfClass<OVEsportTeamMatchOffDataModel>(*list);
    if (!teams || teams->size() != 2) return {};
    return std::move(*teams);
}

const ModelMapping<OVEsportTeamMatchOffDataModel>& OVEsportTeamMatchOffDataModel::mapping() {
    using M = OVEsportTeamMatchOffDataModel;
    static const auto table = ModelMapping<M>()
                                  .field("team", &M::team)
                                  .field("banList", &M::banList)
                                  .field("duration", &M::duration, NullMapping::AsZero)
                                  .field("killAmount", &M::killAmount, NullMapping::AsZero)
                                  .field("isWin", &M::isWin, NullMapping::AsZero)
                                  .field("killMost", &M::killMost, NullMapping::AsZero)
                                  .field("kdaMost", &M::kdaMost, NullMapping::AsZero)
                                  .field("fightRateMost", &M::fightRateMost, NullMapping::AsZero)
                                  .field("lhMost", &M::lhMost, NullMapping::AsZero)
                                  .field("gpmMost", &M::gpmMost, NullMapping::AsZero)
                                  .field("money", &M::money, NullMapping::AsZero)
                                  .field("output", &M::output, NullMapping::AsZero)
                                  .field("eyes", &M::eyes, NullMapping::AsZero)
                                  .field("killGuLun", &M::killGuLun, NullMapping::AsZero)
                                  .field("firstBloodTime", &M::firstBloodTime, NullMapping::AsZero)
                                  .field("firstKillTime", &M::firstKillTime, NullMapping::AsZero)
                                  .field("breakBarrackTime", &M::firstBarrackTime, NullMapping::AsZero)
                                  .field("breakTowerTime", &M::firstTowerTime, NullMapping::AsZero)
                                  .field("personalData", &M::personalData);
    return table;
}
