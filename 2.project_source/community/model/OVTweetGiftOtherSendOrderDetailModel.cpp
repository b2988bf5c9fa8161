/*
 * Decodes one record of sent gifts: the gift, its number and charm, the receiver's name and the
 * sending time. The three numbers take null as zero, so a snd_time of 0 can stand for a null time.
 */
#include "community/model/OVTweetGiftOtherSendOrderDetailModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetGiftOtherSendOrderDetailModel>& OVTweetGiftOtherSendOrderDetailModel::mapping() {
    using M = OVTweetGiftOtherSendOrderDetailModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table = ModelMapping<M>()
                                  .field("gift_name", &M::gift_name)
                                  .field("icon", &M::icon)
                                  .field("gift_num", &M::gift_num, zero)
                                  .field("charm", &M::charm, zero)
                                  .field("recv_name", &M::recv_name)
                                  .field("snd_time", &M::snd_time, zero);
    return table;
}
