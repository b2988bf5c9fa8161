/*
 * Binds the keys of a room's JSON object to the members of the model.
 */
#include "news/OVDouyuDataModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVDouyuDataModel>& OVDouyuDataModel::mapping() {
    using M = OVDouyuDataModel;
    // Built once, on the first call, and shared afterwards. Each key is spelled like its member,
    // but the two are bound separately, so renaming a member must leave the key string alone. The
    // two integer fields are the ones bound with NullMapping::AsZero; the rest are text.
    static const auto table = ModelMapping<M>()
        .field("room_id", &M::room_id)
        .field("room_src", &M::room_src)
        .field("vertical_src", &M::vertical_src)
        .field("isVertical", &M::isVertical, NullMapping::AsZero)
        .field("cate_id", &M::cate_id)
        .field("room_name", &M::room_name)
        .field("show_status", &M::show_status)
        .field("subject", &M::subject)
        .field("show_time", &M::show_time)
        .field("owner_uid", &M::owner_uid)
        .field("specific_catalog", &M::specific_catalog)
        .field("specific_status", &M::specific_status)
        .field("vod_quality", &M::vod_quality)
        .field("nickname", &M::nickname)
        .field("url", &M::url)
        .field("game_url", &M::game_url)
        .field("game_name", &M::game_name)
        .field("child_id", &M::child_id)
        .field("avatar", &M::avatar)
        .field("fans", &M::fans)
        .field("ranktype", &M::ranktype, NullMapping::AsZero);
    return table;
}
