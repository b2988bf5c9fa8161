/*
 * Decodes the total, month and week figures of a charm summary. A null rank is taken as 0, which
 * the model reads as not ranked, so a missing position needs no separate flag.
 */
#include "community/model/OVTweetGiftOtherSendCharmOrderModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetGiftOtherSendCharmOrderModel>& OVTweetGiftOtherSendCharmOrderModel::mapping() {
    using M = OVTweetGiftOtherSendCharmOrderModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table = ModelMapping<M>()
                                  .field("total_charm", &M::total_charm, zero)
                                  .field("month_charm", &M::month_charm, zero)
                                  .field("week_charm", &M::week_charm, zero)
                                  .field("total_rank", &M::total_rank, zero)
                                  .field("month_rank", &M::month_rank, zero)
                                  .field("week_rank", &M::week_rank, zero);
    return table;
}
