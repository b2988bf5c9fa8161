/*
 * Wraps the room information with the reply's error code.
 */
#pragma once
// The DouYu room-information reply; error 0 is success.
#include <cstdint>
#include <vector>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"
#include "news/OVDouyuRoomInfoModel.h"

class OVDouyuRoomInfoModelRsp : public NSObject {
public:
    std::int64_t error = 0;
    // A list, even though each entry describes one room.
    std::vector<Ref<OVDouyuRoomInfoModel>> data;

    static const ModelMapping<OVDouyuRoomInfoModelRsp>& mapping();
};
