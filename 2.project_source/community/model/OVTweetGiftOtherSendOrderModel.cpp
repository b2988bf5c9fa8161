/*
 * Decodes a ranking row, with null taken as zero for the position, user id and charm. `medal` is
 * bound as a generic Value and gets no null option here.
 */
#include "community/model/OVTweetGiftOtherSendOrderModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetGiftOtherSendOrderModel>& OVTweetGiftOtherSendOrderModel::mapping() {
    using M = OVTweetGiftOtherSendOrderModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table = ModelMapping<M>()
                                  .field("no", &M::no, zero)
                                  .field("uid", &M::uid, zero)
                                  .field("nickname", &M::nickname)
                                  .field("avatar", &M::avatar)
                                  .field("charm", &M::charm, zero)
                                  .field("medal", &M::medal);
    return table;
}
