#pragma once
// Reply of the forum comments ("6-7").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetMessageOfBoardCommentModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfBoardCommentModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetMessageOfBoardCommentModel>> data;

    static const ModelMapping<OVTweetMessageOfBoardCommentModelRsp>& mapping();
};
