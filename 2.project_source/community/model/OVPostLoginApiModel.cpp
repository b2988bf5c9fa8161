/*
 * Maps the sign-in reply, with the "data" object bound to userInfo. Only the code takes the AsZero
 * null rule.
 */
#include "community/model/OVPostLoginApiModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVPostLoginApiModel>& OVPostLoginApiModel::mapping() {
    using M = OVPostLoginApiModel;
    static const auto table = ModelMapping<M>()
                                  .field("code", &M::code, NullMapping::AsZero)
                                  .field("msg", &M::msg)
                                  .field("data", &M::userInfo);
    return table;
}
