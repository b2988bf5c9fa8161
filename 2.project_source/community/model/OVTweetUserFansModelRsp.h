#pragma once
// Reply of a user's fans ("1-7").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetUserFansModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetUserFansModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetUserFansModel>> data;

    static const ModelMapping<OVTweetUserFansModelRsp>& mapping();
};
