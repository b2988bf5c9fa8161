#pragma once
// Reply of the boards ("21-1").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostMainModuleModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostMainModuleModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVPostMainModuleModel>> data;

    static const ModelMapping<OVPostMainModuleModelRsp>& mapping();
};
