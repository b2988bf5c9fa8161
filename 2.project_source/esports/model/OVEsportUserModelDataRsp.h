#pragma once
// The "data" of OVEsportUserModelRsp: the root field "user".
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserModel;

class OVEsportUserModelDataRsp : public NSObject {
public:
    Ref<OVEsportUserModel> user;

    static const ModelMapping<OVEsportUserModelDataRsp>& mapping();
};
