#include "esports/model/OVEsportBetOptionModel.h"

#include "esports/model/OVEsportTeamModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportBetOptionModel>& OVEsportBetOptionModel::mapping() {
    using M = OVEsportBetOptionModel;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::betOptionId)
                                  .field("title", &M::title)
                                  .field("odds", &M::odds, NullMapping::AsZero)
                                  .field("people", &M::people, NullMapping::AsZero)
                                  .field("totalBet", &M::totalBet, NullMapping::AsZero)
                                  .field("isCorrect", &M::isCorrect, NullMapping::AsZero)
                                  .field("team", &M::team);
    return table;
}
