/*
 * Binds the keys of a received gift to the members. The table is a function-local static, so it is
 * built on the first call, and later calls return a reference to the same object.
 */
#include "community/model/OVTweetMessageOfSendGiftModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetMessageOfSendGiftModel>& OVTweetMessageOfSendGiftModel::mapping() {
    using M = OVTweetMessageOfSendGiftModel;
    constexpr auto zero = NullMapping::AsZero;
    // The key "id" goes to gift_id, the one name that differs. Numbers take the AsZero option; the
    // texts and medal do not.
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::gift_id, zero)
                                  .field("snd_uid", &M::snd_uid, zero)
                                  .field("snd_nickname", &M::snd_nickname)
                                  .field("snd_avatar", &M::snd_avatar)
                                  .field("stime", &M::stime, zero)
                                  .field("isread", &M::isread, zero)
                                  .field("gift_name", &M::gift_name)
                                  .field("gift_img", &M::gift_img)
                                  .field("gift_charm", &M::gift_charm, zero)
                                  .field("gift_num", &M::gift_num, zero)
                                  .field("medal", &M::medal);
    return table;
}
