#pragma once
// A fan of a user ("1-7"): the same members as a followed user.
#include "community/model/OVTweetUserAttentionModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetUserFansModel : public OVTweetUserAttentionModel {
public:
    static const ModelMapping<OVTweetUserFansModel>& mapping();
};
