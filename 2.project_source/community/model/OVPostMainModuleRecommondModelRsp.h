#pragma once
// Reply of the recommended threads ("21-2").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVPostMainModuleRecommondModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostMainModuleRecommondModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVPostMainModuleRecommondModel>> data;

    static const ModelMapping<OVPostMainModuleRecommondModelRsp>& mapping();
};
