/*
 * Maps the seven chart values and clamps them for drawing.
 */
#include "gamedata/OVDataInGameRadarDataModel.h"

#include "network/mapping/ModelMapping.h"

#include <cmath>

std::vector<double> OVDataInGameRadarDataModel::chartValues() const {
    std::vector<double> values;
    // The order here is the axis order. Finiteness is tested first because NaN fails both
    // comparisons below and would pass through; infinity becomes 0, not 1. A value of 1.7 gives 1
    // and -0.2 gives 0.
    for (float v : {MVP, PD, PJ, YL, XS, PY, FH}) {
        const double d = std::isfinite(v) ? static_cast<double>(v) : 0.0;
        values.push_back(d < 0 ? 0.0 : (d > 1 ? 1.0 : d));
    }
    return values;
}

const ModelMapping<OVDataInGameRadarDataModel>& OVDataInGameRadarDataModel::mapping() {
    using M = OVDataInGameRadarDataModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("MVP", &M::MVP)
        .field("PD", &M::PD)
        .field("PJ", &M::PJ)
        .field("YL", &M::YL)
        .field("XS", &M::XS)
        .field("PY", &M::PY)
        .field("FH", &M::FH);
    return table;
}
