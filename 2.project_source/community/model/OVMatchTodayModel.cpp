/*
 * Extends the match table with three integer ids, each entered with the AsZero null rule. Since
 * the OVMatchModel table is inherited, a key added there is read here as well.
 */
#include "community/model/OVMatchTodayModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVMatchTodayModel>& OVMatchTodayModel::mapping() {
    using M = OVMatchTodayModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVMatchModel::mapping())
                                  .field("mid", &M::mid, zero)
                                  .field("sid", &M::sid, zero)
                                  .field("tid", &M::tid, zero);
    return table;
}
