#pragma once
// Reply of the gift catalogue ("7-2").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetGiftModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetGiftModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetGiftModel>> data;

    static const ModelMapping<OVTweetGiftModelRsp>& mapping();
};
