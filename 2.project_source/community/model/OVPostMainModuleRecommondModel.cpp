/*
 * Maps a recommended thread from three keys: two ids, entered with the AsZero null rule, and the
 * subject, entered without it.
 */
#include "community/model/OVPostMainModuleRecommondModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostMainModuleRecommondModel>& OVPostMainModuleRecommondModel::mapping() {
    using M = OVPostMainModuleRecommondModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table =
        ModelMapping<M>().field("tid", &M::tid, zero).field("fid", &M::fid, zero).field("subject", &M::subject);
    return table;
}
