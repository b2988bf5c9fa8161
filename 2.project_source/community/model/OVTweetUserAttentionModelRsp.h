#pragma once
// Reply of the users a user follows ("1-5").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetUserAttentionModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetUserAttentionModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetUserAttentionModel>> data;

    static const ModelMapping<OVTweetUserAttentionModelRsp>& mapping();
};
