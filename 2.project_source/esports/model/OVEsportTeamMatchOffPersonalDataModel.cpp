#include "esports/model/OVEsportTeamMatchOffPersonalDataModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamMatchOffPersonalDataModel>& OVEsportTeamMatchOffPersonalDataModel::mapping() {
    using M = OVEsportTeamMatchOffPersonalDataModel;
    static const auto table = ModelMapping<M>()
                                  .field("player", &M::player)
                                  .field("hero.code", &M::heroCode, NullMapping::AsZero)
                                  .field("hero.name", &M::heroName)
                                  .field("hero.icon", &M::heroIcon)
                                  .field("money", &M::money, NullMapping::AsZero)
                                  .field("output", &M::output, NullMapping::AsZero)
                                  .field("kill", &M::kill, NullMapping::AsZero)
                                  .field("death", &M::death, NullMapping::AsZero)
                                  .field("assists", &M::assists, NullMapping::AsZero)
                                  .field("kda", &M::kda, NullMapping::AsZero)
                                  .field("gpm", &M::gpm, NullMapping::AsZero)
                                  .field("lh", &M::lh, NullMapping::AsZero)
                                  .field("eyes", &M::eyes, NullMapping::AsZero)
                                  .field("killGuLun", &M::killGuLun, NullMapping::AsZero);
    return table;
}
