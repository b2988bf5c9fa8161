/*
 * Maps the three keys shared by the replies that inherit this table; only the integer code takes
 * the AsZero null rule.
 */
#include "community/model/OVPostBaseModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostBaseModel>& OVPostBaseModel::mapping() {
    using M = OVPostBaseModel;
    static const auto table = ModelMapping<M>()
                                  .field("code", &M::code, NullMapping::AsZero)
                                  .field("msg", &M::msg)
                                  .field("data", &M::data);
    return table;
}
