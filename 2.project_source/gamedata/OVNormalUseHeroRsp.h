#pragma once
// The answer of "query/queryUsedMostHeroList/" ("heroList" at the top level).
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "gamedata/OVNormalUseHeroModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVNormalUseHeroRsp : public NSObject {
public:
    std::string code;
    std::vector<Ref<OVNormalUseHeroModel>> heroList;

    static const ModelMapping<OVNormalUseHeroRsp>& mapping();
};
