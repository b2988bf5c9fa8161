#pragma once
// The "data" of OVEsportUserCashModelRsp: the root field "cashs".
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportUserCashModel;

class OVEsportUserCashModelDataRsp : public NSObject {
public:
    std::vector<Ref<OVEsportUserCashModel>> cashs;

    static const ModelMapping<OVEsportUserCashModelDataRsp>& mapping();
};
