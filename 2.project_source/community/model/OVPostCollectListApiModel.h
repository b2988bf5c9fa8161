/*
 * Carries a status code, a message and the list of collected items. It derives from NSObject
 * directly, so it cannot be passed as an OVPostBaseModel.
 */
#pragma once
// Reply of the collected threads ("7-4").
#include <cstdint>
#include <string>
#include <vector>

#include "community/model/OVPostCollectModel.h"
#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPostCollectListApiModel : public NSObject {
public:
    std::int64_t code = 0;
    std::string msg;
    std::vector<Ref<OVPostCollectModel>> data;

    static const ModelMapping<OVPostCollectListApiModel>& mapping();
};
