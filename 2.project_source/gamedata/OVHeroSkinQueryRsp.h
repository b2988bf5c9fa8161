#pragma once
// The answer of "query/queryHeroSkin/": the skin codes as received (numbers or
// decimal texts), at most 1000.
#include <string>

#include "core/NSObject.h"
#include "core/Value.h"
#include "network/mapping/ModelMappingFwd.h"

class OVHeroSkinQueryRsp : public NSObject {
public:
    std::string code;
    Value skinList;

    static const ModelMapping<OVHeroSkinQueryRsp>& mapping();
};
