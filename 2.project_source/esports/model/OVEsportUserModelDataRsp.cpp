/*
 * Maps the reply's "user" key onto the model, through one table built on first use and shared
 * afterwards.
 */
#include "esports/model/OVEsportUserModelDataRsp.h"

#include "esports/model/OVEsportUserModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUserModelDataRsp>& OVEsportUserModelDataRsp::mapping() {
    using M = OVEsportUserModelDataRsp;
    static const auto table = ModelMapping<M>().field("user", &M::user);
    return table;
}
