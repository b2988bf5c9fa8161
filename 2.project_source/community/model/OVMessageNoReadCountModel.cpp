/*
 * Binds five counters to JSON keys of the same names, all with the AsZero null rule. The table is
 * built on the first call and shared by later ones.
 */
#include "community/model/OVMessageNoReadCountModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVMessageNoReadCountModel>& OVMessageNoReadCountModel::mapping() {
    using M = OVMessageNoReadCountModel;
    static const auto table = ModelMapping<M>()
        .field("community", &M::community, NullMapping::AsZero)
        .field("communityat", &M::communityat, NullMapping::AsZero)
        .field("twitter", &M::twitter, NullMapping::AsZero)
        .field("gift", &M::gift, NullMapping::AsZero)
        .field("system", &M::system, NullMapping::AsZero);
    return table;
}
