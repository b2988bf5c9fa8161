/*
 * Maps the three balances under their own names, reading a null balance as zero so that the counts
 * stay plain numbers.
 */
#include "community/model/OVGiftUserPropertyModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVGiftUserPropertyModel>& OVGiftUserPropertyModel::mapping() {
    using M = OVGiftUserPropertyModel;
    static const auto table = ModelMapping<M>()
        .field("diamonds", &M::diamonds, NullMapping::AsZero)
        .field("flowers", &M::flowers, NullMapping::AsZero)
        .field("credits", &M::credits, NullMapping::AsZero);
    return table;
}
