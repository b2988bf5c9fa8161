/*
 * Binds the reply's error code and its room information to the model, in a table built once.
 */
#include "news/OVDouyuRoomInfoModelRsp.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVDouyuRoomInfoModelRsp>& OVDouyuRoomInfoModelRsp::mapping() {
    using M = OVDouyuRoomInfoModelRsp;
    static const auto table = ModelMapping<M>()
        .field("error", &M::error, NullMapping::AsZero)
        .field("data", &M::data);
    return table;
}
