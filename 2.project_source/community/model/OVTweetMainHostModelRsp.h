#pragma once
// Reply of the featured host ("0-12").
#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetMainHostModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMainHostModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    Ref<OVTweetMainHostModel> data;

    static const ModelMapping<OVTweetMainHostModelRsp>& mapping();
};
