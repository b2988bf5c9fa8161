#pragma once
// The "data" of OVEsportFoundMatchDetailModelRsp: one amateur match in detail.
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVEsportMatchDetailModel;

class OVEsportFoundMatchDetailModelDataRsp : public NSObject {
public:
    Ref<OVEsportMatchDetailModel> matchDetailModel;

    static const ModelMapping<OVEsportFoundMatchDetailModelDataRsp>& mapping();
};
