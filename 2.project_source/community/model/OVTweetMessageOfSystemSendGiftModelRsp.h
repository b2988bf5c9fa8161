#pragma once
// Reply of the gift system messages ("6-8").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetMessageOfSystemSendGiftModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetMessageOfSystemSendGiftModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetMessageOfSystemSendGiftModel>> data;

    static const ModelMapping<OVTweetMessageOfSystemSendGiftModelRsp>& mapping();
};
