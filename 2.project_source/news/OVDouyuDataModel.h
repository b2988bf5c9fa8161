/*
 * Plain data filled through mapping(); the room list reads it for its cells, names and page
 * addresses.
 */
#pragma once
// One DouYu room: its id (which names its web page), cover and title.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVDouyuDataModel : public NSObject {
public:
    // Text, not a number; the room's page address is built from it.
    std::string room_id;
    std::string room_src;
    std::string vertical_src;
    // One of two integer members, with ranktype; both start at 0.
    std::int64_t isVertical = 0;
    std::string cate_id;
    std::string room_name;
    std::string show_status;
    std::string subject;
    std::string show_time;
    std::string owner_uid;
    std::string specific_catalog;
    std::string specific_status;
    std::string vod_quality;
    std::string nickname;
    std::string url;
    std::string game_url;
    std::string game_name;
    std::string child_id;
    std::string avatar;
    std::string fans;
    std::int64_t ranktype = 0;

    static const ModelMapping<OVDouyuDataModel>& mapping();
};
