/*
 * Ties the PLU list reply to its model; dotted keys such as "data.items" reach into the nested
 * "data" object, so the model itself stays flat.
 */
#include "news/OVPlutvDataRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPlutvDataRsp>& OVPlutvDataRsp::mapping() {
    using M = OVPlutvDataRsp;
    static const auto table = ModelMapping<M>()
        .field("apiVersion", &M::apiVersion)
        .field("lastupdate", &M::lastupdate, NullMapping::AsZero)
        .field("data.totalItems", &M::totalItems, NullMapping::AsZero)
        .field("data.sort", &M::sort)
        .field("data.items", &M::items);
    return table;
}
