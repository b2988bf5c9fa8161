#pragma once
// A PVE boss, with the details the map detail query attaches.
#include <cstdint>
#include <optional>
#include <vector>

#include "8_db/dbManager/FZDbBase.h"
#include "8_db/hero/OVHeroModel.h"
#include "8_db/pve/OVPveBossSkillModel.h"
#include "8_db/pve/OVPveDropItemModel.h"

class OVPveBossModel : public NSObject {
public:
    std::int64_t code = 0;
    std::int64_t map_code = 0;
    OptString name;
    OptString desc;
    OptString drop_items;        // comma-separated drop-item codes
    OptString recommended_hero;  // comma-separated hero codes
    OptString skill_description;
    std::optional<std::vector<Ref<OVHeroModel>>> recommendedHeros;
    std::optional<std::vector<Ref<OVPveDropItemModel>>> dropItemArray;
    std::optional<std::vector<Ref<OVPveBossSkillModel>>> skillDescriptions;
};
