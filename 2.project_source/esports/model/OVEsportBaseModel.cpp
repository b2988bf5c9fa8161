/*
 * Maps the reply's "error" code; a null becomes zero, which isGood() accepts.
 */
#include "esports/model/OVEsportBaseModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportBaseModel>& OVEsportBaseModel::mapping() {
    using M = OVEsportBaseModel;
    static const auto table = ModelMapping<M>().field("error", &M::esport_error, NullMapping::AsZero);
    return table;
}
