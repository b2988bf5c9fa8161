/*
 * Sits between the reply and its rows; rows are held through Ref, so a forward declaration of
 * their type is enough.
 */
#pragma once
// The "data" of OVEsportEarnestRanksModelRsp: the earnings ranking.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportEarnestRanksModel;

class OVEsportEarnestRanksModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportEarnestRanksModel>> earnestRanks;

    static const ModelMapping<OVEsportEarnestRanksModelDataRsp>& mapping();
};
