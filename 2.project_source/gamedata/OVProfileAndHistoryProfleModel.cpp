/*
 * Maps a role's profile, in which NickName is the one text and the ten other members are integers.
 * The AsZero default applies to the text entry too, as no field overrides it.
 */
#include "gamedata/OVProfileAndHistoryProfleModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVProfileAndHistoryProfleModel>& OVProfileAndHistoryProfleModel::mapping() {
    using M = OVProfileAndHistoryProfleModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("NickName", &M::NickName)
        .field("Level", &M::Level)
        .field("Exp", &M::Exp)
        .field("City", &M::City)
        .field("Lookface", &M::Lookface)
        .field("Title", &M::Title)
        .field("Rank", &M::Rank)
        .field("VipLevel", &M::VipLevel)
        .field("Money", &M::Money)
        .field("Rmb", &M::Rmb)
        .field("PVEMoney", &M::PVEMoney);
    return table;
}
