#pragma once
// The "data" of OVEsportMyBetHistoryModelRsp: the history entries, under "res".
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMyBetHistoryModelDataRsp;

class OVEsportMyBetHistoryDicDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportMyBetHistoryModelDataRsp>> bets;

    static const ModelMapping<OVEsportMyBetHistoryDicDataRsp>& mapping();
};
