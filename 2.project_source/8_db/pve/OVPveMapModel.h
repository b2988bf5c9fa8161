#pragma once
// A PVE map, with the details the map detail query attaches.
#include <cstdint>
#include <optional>
#include <vector>

#include "8_db/dbManager/FZDbBase.h"
#include "8_db/pve/OVPveBossModel.h"
#include "8_db/pve/OVPveDropItemModel.h"

class OVPveMapModel : public NSObject {
public:
    std::int64_t code = 0;
    OptString name;
    std::int64_t type = 0;
    OptString icon;
    OptString brief_introduction;
    OptString mode;             // maps of mode 2 are left out of type lists
    OptString drop_items;       // comma-separated drop-item codes
    OptString need_conditions;  // entry conditions as JSON text
    std::optional<std::vector<Ref<OVPveBossModel>>> bossArray;
    std::optional<std::vector<Ref<OVPveDropItemModel>>> dropItemArray;
};
