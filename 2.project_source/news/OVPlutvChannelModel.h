#pragma once
// The broadcaster's channel of a PLU room: the room's web address, its
// title (status), the host's name and the start of the broadcast.
#include <cstdint>
#include <string>

#include "core/NSObject.h"
#include "network/mapping/ModelMappingFwd.h"

class OVPlutvChannelModel : public NSObject {
public:
    std::string id;
    std::string name;
    std::string avatar;
    std::int64_t grade = 0;
    std::string url;
    std::string status;
    std::int64_t broadcast_begin = 0;
    std::string broadcast_duration;
    std::string videos;
    std::string _type;
    std::string _subtype;
    std::string belle;
    std::string domain;
    std::string flowers;
    std::string followers;
    std::string glamours;
    std::string tag;
    std::int64_t vid = 0;
    std::int64_t weight = 0;

    static const ModelMapping<OVPlutvChannelModel>& mapping();
};
