#pragma once
// The answer of "query/queryHistory/"; at most 100 games are kept.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "gamedata/OVHistoryGainsModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVHistoryGainsRsp : public NSObject {
public:
    std::string code;
    std::vector<Ref<OVHistoryGainsModel>> historyList;

    static const ModelMapping<OVHistoryGainsRsp>& mapping();
};
