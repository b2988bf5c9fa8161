#pragma once
// The seven values of a mode's ability chart, keyed by the evaluation titles.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVDataInGameRadarDataModel : public NSObject {
public:
    float MVP = 0;
    float PD = 0;
    float PJ = 0;
    float YL = 0;
    float XS = 0;
    float PY = 0;
    float FH = 0;

    // The seven values in axis order, each kept within 0..1 (non-finite: 0).
    std::vector<double> chartValues() const;

    static const ModelMapping<OVDataInGameRadarDataModel>& mapping();
};
