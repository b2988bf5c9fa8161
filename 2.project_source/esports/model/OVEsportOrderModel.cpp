/*
 * Maps the four nested entities of an order, each under a key equal to its member name; option and
 * expertOption share one model type. The table is built on the first call and reused.
 */
#include "esports/model/OVEsportOrderModel.h"

#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportOrderModel>& OVEsportOrderModel::mapping() {
    using M = OVEsportOrderModel;
    static const auto table = ModelMapping<M>()
        .field("bet", &M::bet)
        .field("option", &M::option)
        .field("expertOption", &M::expertOption)
        .field("user", &M::user);
    return table;
}
