/*
 * Binds the keys of a ranking row to members, with null taken as zero for the numbers. The table
 * is a function-local static, built on the first call and shared by later ones.
 */
#include "community/model/OVTweetCharmOrderModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVTweetCharmOrderModel>& OVTweetCharmOrderModel::mapping() {
    using M = OVTweetCharmOrderModel;
    constexpr auto zero = NullMapping::AsZero;
    static const auto table = ModelMapping<M>()
                                  .field("uid", &M::uid, zero)
                                  .field("no", &M::no, zero)
                                  .field("nickname", &M::nickname)
                                  .field("avatar", &M::avatar)
                                  .field("charm", &M::charm, zero);
    return table;
}
