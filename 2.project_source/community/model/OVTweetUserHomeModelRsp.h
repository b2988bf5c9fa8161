#pragma once
// Reply of a user's home header ("0-3").
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetUserHomeModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVTweetUserHomeModel> data;

    static const ModelMapping<OVTweetUserHomeModelRsp>& mapping();
};
