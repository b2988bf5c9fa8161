#pragma once
// Reply of the comments on an entry ("2-3").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetCommentModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetCommentModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetCommentModel>> data;

    static const ModelMapping<OVTweetCommentModelRsp>& mapping();
};
