#pragma once
// The "data" of OVEsportRedDetailModelRsp: the root field "redPacket".
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportRedDetailModel;

class OVEsportRedDetailModelDataRsp : public NSObject {
public:
    Ref<OVEsportRedDetailModel> redPacket;

    static const ModelMapping<OVEsportRedDetailModelDataRsp>& mapping();
};
