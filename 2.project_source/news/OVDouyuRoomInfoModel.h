/*
 * Plain text members filled through mapping(), empty until then.
 */
#pragma once
// The stream addresses of one DouYu room.
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVDouyuRoomInfoModel : public NSObject {
public:
    std::string rtmp_url;
    // Filled from the key "rtmp_live", which is spelled differently.
    std::string rtp_live;
    std::string rtmp_cdn;
    std::string owner_avatar;
    std::string owner_weight;
    std::string hls_url;

    static const ModelMapping<OVDouyuRoomInfoModel>& mapping();
};
