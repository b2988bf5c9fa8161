/*
 * Binds the reply's error code and room list to the model, in a table built once.
 */
#include "news/OVDouyuDataModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVDouyuDataModelRsp>& OVDouyuDataModelRsp::mapping() {
    using M = OVDouyuDataModelRsp;
    static const auto table = ModelMapping<M>()
        .field("error", &M::error, NullMapping::AsZero)
        .field("data", &M::data);
    return table;
}
