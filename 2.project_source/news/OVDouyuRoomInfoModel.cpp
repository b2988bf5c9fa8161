/*
 * Binds the keys of a room's stream information to the model.
 */
#include "news/OVDouyuRoomInfoModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVDouyuRoomInfoModel>& OVDouyuRoomInfoModel::mapping() {
    using M = OVDouyuRoomInfoModel;
    // The key "rtmp_live" fills the member spelled rtp_live; the key must keep the reply's
    // spelling.
    static const auto table = ModelMapping<M>()
        .field("rtmp_url", &M::rtmp_url)
        .field("rtmp_live", &M::rtp_live)
        .field("rtmp_cdn", &M::rtmp_cdn)
        .field("owner_avatar", &M::owner_avatar)
        .field("owner_weight", &M::owner_weight)
        .field("hls_url", &M::hls_url);
    return table;
}
