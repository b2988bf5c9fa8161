#pragma once
// Reply of one entry in detail ("0-14").
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetDetailModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetDetailModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVTweetDetailModel> data;

    static const ModelMapping<OVTweetDetailModelRsp>& mapping();
};
