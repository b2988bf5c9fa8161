#pragma once
// The answer of "query/queryHeroList/": the hero codes as received (numbers or
// decimal texts), at most 1000.
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVMyHeroQueryRsp : public NSObject {
public:
    std::string code;
    Value heroList;

    static const ModelMapping<OVMyHeroQueryRsp>& mapping();
};
