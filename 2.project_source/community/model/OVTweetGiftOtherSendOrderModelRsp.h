#pragma once
// Reply of a charm ranking or of the contributors to a charm ("7-3", "7-6",
// "7-9", "12-5").
#include <vector>

#include "community/model/OVPostBaseModel.h"
#include "community/model/OVTweetGiftOtherSendOrderModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVTweetGiftOtherSendOrderModelRsp : public OVPostBaseModel {
public:
    // The typed "data"; the raw one of the base stays empty.
    std::vector<Ref<OVTweetGiftOtherSendOrderModel>> data;

    static const ModelMapping<OVTweetGiftOtherSendOrderModelRsp>& mapping();
};
