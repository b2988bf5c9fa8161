/*
 * Maps a team member from its flat record of text and numbers, with no nested models. The table is
 * built on the first call and returned by reference afterwards.
 */
#include "esports/model/OVEsportTeamMemberModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamMemberModel>& OVEsportTeamMemberModel::mapping() {
    using M = OVEsportTeamMemberModel;
    // The "id" key fills memberId and is separate from the numeric uid. A null sex or uid becomes
    // 0.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::memberId)
                                  .field("name", &M::name)
                                  .field("sex", &M::sex, NullMapping::AsZero)
                                  .field("adeptPosition", &M::adeptPosition)
                                  .field("adeptHero", &M::adeptHero)
                                  .field("uid", &M::uid, NullMapping::AsZero)
                                  .field("realName", &M::realName)
                                  .field("avatar", &M::avatar);
    return table;
}
