/*
 * Maps one team member from a reply, field by field under equal names; a null uid is read as zero.
 */
#include "community/model/OVBattleMemberModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVBattleMemberModel>& OVBattleMemberModel::mapping() {
    using M = OVBattleMemberModel;
    static const auto table = ModelMapping<M>()
        .field("uid", &M::uid, NullMapping::AsZero)
        .field("nickname", &M::nickname)
        .field("avatar", &M::avatar)
        .field("remark", &M::remark);
    return table;
}
