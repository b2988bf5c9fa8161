#pragma once
// Reply of the host list ("0-11").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetHostModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetHostModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetHostModel>> data;

    static const ModelMapping<OVTweetHostModelRsp>& mapping();
};
