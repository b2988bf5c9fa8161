#pragma once
// Reply of the update messages ("6-11", "6-15").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetMessageOfUpdateModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfUpdateModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetMessageOfUpdateModel>> data;

    static const ModelMapping<OVTweetMessageOfUpdateModelRsp>& mapping();
};
