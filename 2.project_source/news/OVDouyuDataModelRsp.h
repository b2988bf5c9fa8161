/*
 * Wraps the list of rooms with the reply's error code.
 */
#pragma once
// The DouYu room-list reply; error 0 is success.
#include <cstdint>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"
#include "news/OVDouyuDataModel.h"

class OVDouyuDataModelRsp : public NSObject {
public:
    std::int64_t error = 0;
    // Entries may be null; the list page skips those.
    std::vector<Ref<OVDouyuDataModel>> data;

    static const ModelMapping<OVDouyuDataModelRsp>& mapping();
};
