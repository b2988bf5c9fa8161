#pragma once
// Reply of the forum mentions ("6-17").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetMessageOfAtMeBoardModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfAtMeBoardModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetMessageOfAtMeBoardModel>> data;

    static const ModelMapping<OVTweetMessageOfAtMeBoardModelRsp>& mapping();
};
