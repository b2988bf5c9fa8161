/*
 * Maps an honour's three plain values; dateTime alone carries the AsZero policy, so a null date
 * reads as 0, its default.
 */
#include "esports/model/OVEsportGloryModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGloryModel>& OVEsportGloryModel::mapping() {
    using M = OVEsportGloryModel;
    static const auto table = ModelMapping<M>()
                                  .field("dateTime", &M::dateTime, NullMapping::AsZero)
                                  .field("title", &M::title)
                                  .field("rank", &M::rank);
    return table;
}
