#include "esports/model/OVEsportProductIconModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportProductIconModel>& OVEsportProductIconModel::mapping() {
    using M = OVEsportProductIconModel;
    static const auto table = ModelMapping<M>()
                                  .field("secure_url", &M::secure_url);
    return table;
}
