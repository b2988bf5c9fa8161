#pragma once
// The "data" of OVEsportGroupModelRsp: the groups of a group stage.
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportGroupModel;

class OVEsportGroupModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportGroupModel>> groups;

    static const ModelMapping<OVEsportGroupModelDataRsp>& mapping();
};
