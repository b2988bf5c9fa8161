#pragma once
// Reply of the forum system messages ("6-5").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetMessageOfSystemBoardModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfSystemBoardModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetMessageOfSystemBoardModel>> data;

    static const ModelMapping<OVTweetMessageOfSystemBoardModelRsp>& mapping();
};
