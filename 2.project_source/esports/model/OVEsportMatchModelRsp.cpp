/*
 * Adds a typed "data" to the base reply's fields; M::data is the member of this class, which hides
 * the base's own.
 */
#include "esports/model/OVEsportMatchModelRsp.h"

#include "esports/model/OVEsportMatchModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMatchModelRsp>& OVEsportMatchModelRsp::mapping() {
    using M = OVEsportMatchModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
