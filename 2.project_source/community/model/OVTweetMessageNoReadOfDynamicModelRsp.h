#pragma once
// Reply of the micro-blog messages ("6-4").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetMessageNoReadOfDynamicModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageNoReadOfDynamicModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetMessageNoReadOfDynamicModel>> data;

    static const ModelMapping<OVTweetMessageNoReadOfDynamicModelRsp>& mapping();
};
