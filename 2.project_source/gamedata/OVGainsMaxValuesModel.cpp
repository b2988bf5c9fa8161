/*
 * Maps the seven maxima from an answer; keys and members differ in their capitals ("MaxPD" fills
 * maxPd), so each pair is spelled out.
 */
#include "gamedata/OVGainsMaxValuesModel.h"

#include "network/mapping/ModelMapping.h"

const ModelMapping<OVGainsMaxValuesModel>& OVGainsMaxValuesModel::mapping() {
    using M = OVGainsMaxValuesModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("MaxMVP", &M::maxMvp)
        .field("MaxPD", &M::maxPd)
        .field("MaxPJ", &M::maxPj)
        .field("MaxYL", &M::maxYl)
        .field("MaxXS", &M::maxXs)
        .field("MaxPY", &M::maxPy)
        .field("MaxFH", &M::maxFh);
    return table;
}
