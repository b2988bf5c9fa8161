/*
 * Writes the honours query and reads its answer. The query asks for the root field "glorys", which
 * honorsFromReply then looks up under "data", and it selects the same five keys that the mapping
 * table names, so these three places change together.
 */
#include "esports/model/OVEsportTeamHonorModel.h"

#include "core/Value.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportRawReply.h"
#include "foundation/GraphQLText.h"
#include "network/mapping/ModelMapping.h"

std::string OVEsportTeamHonorModel::getJsonParamWithTeamId(const std::string& teamId, std::int64_t uid,
                                                           std::int64_t offset, std::int64_t limit) {
    // Each condition brings its own trailing comma, so none, one or both can stand before the
    // limit. With an empty teamId, uid 7, limit 20 and offset 40 the arguments read "uid:7,
    // limit:20,offset:40".
    std::string conditions;
    if (!teamId.empty()) conditions += "team:" + graphql::str(teamId) + ",";
    if (uid != 0) conditions += "uid:" + graphql::integer(uid) + ",";
    return "{glorys(" + conditions + " limit:" + graphql::integer(limit) + ",offset:" + graphql::integer(offset) +
           "){title,rank,good,dateTime,game{id,name}}}";
}

std::optional<std::vector<Ref<OVEsportTeamHonorModel>>> OVEsportTeamHonorModel::honorsFromReply(const Value& reply,
                                                                                                Ref<NSError>* error) {
    return OVEsportRawReply::modelsAt<OVEsportTeamHonorModel>(reply, "data.glorys", error);
}

const ModelMapping<OVEsportTeamHonorModel>& OVEsportTeamHonorModel::mapping() {
    using M = OVEsportTeamHonorModel;
    // Only dateTime is numeric here, and a null one becomes 0.
    static const auto table = ModelMapping<M>()
                                  .field("dateTime", &M::dateTime, NullMapping::AsZero)
                                  .field("title", &M::title)
                                  .field("rank", &M::rank)
                                  .field("good", &M::good)
                                  .field("game", &M::game);
    return table;
}
