/*
 * Carries the ranking rows between the reply object and its readers; the list is empty until the
 * mapping fills it.
 */
#pragma once
// The "data" of OVEsportEarnestRateRanksModelRsp: the rate-of-return ranking.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportEarnestRateRanksModel;

class OVEsportEarnestRateRanksModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportEarnestRateRanksModel>> rateOfReturnRanks;

    static const ModelMapping<OVEsportEarnestRateRanksModelDataRsp>& mapping();
};
