/*
 * Decodes one gift of the catalogue, with null taken as zero for the id, charm and diamond count.
 * The texts are registered without that option. The table is built once and shared.
 */
#include "community/model/OVTweetGiftModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetGiftModel>& OVTweetGiftModel::mapping() {
    using M = OVTweetGiftModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table = ModelMapping<M>()
                                  .field("id", &M::id, zero)
                                  .field("name", &M::name)
                                  .field("icon", &M::icon)
                                  .field("charm", &M::charm, zero)
                                  .field("diamond_num", &M::diamond_num, zero)
                                  .field("remark", &M::remark);
    return table;
}
