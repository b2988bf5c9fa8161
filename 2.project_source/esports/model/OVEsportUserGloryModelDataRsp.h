#pragma once
// The "data" of OVEsportUserGloryModelRsp: the root field "gloryUsers".
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserGloryModel;

class OVEsportUserGloryModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportUserGloryModel>> gloryUsers;

    static const ModelMapping<OVEsportUserGloryModelDataRsp>& mapping();
};
