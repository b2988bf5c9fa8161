#pragma once
// Reply of the timelines ("0-4", "12-2", "12-10").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetUserDynamicModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetUserDynamicModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetUserDynamicModel>> data;

    static const ModelMapping<OVTweetUserDynamicModelRsp>& mapping();
};
