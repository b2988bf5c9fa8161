#pragma once
// Reply of the teams a user follows ("1-6").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetUserAttentionTeamModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetUserAttentionTeamModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetUserAttentionTeamModel>> data;

    static const ModelMapping<OVTweetUserAttentionTeamModelRsp>& mapping();
};
