#pragma once
// The PVE queries of the screens: map types with their maps, map detail with
// drops, bosses, boss skills and recommended heroes, the daily map, military
// ranks and honour-shop goods. No state; nothing cached.
#include <cstdint>
#include <vector>

#include "8_db/pve/OVPveBattleRankModel.h"
#include "8_db/pve/OVPveDropItemModel.h"
#include "8_db/pve/OVPveMapModel.h"
#include "8_db/pve/OVPveMapTypeModel.h"

class OVDBPveService {
public:
    static std::vector<Ref<OVPveMapModel>> getAllMap();
    static std::vector<Ref<OVPveMapModel>> getMapsByType(std::int64_t type);
    static Ref<OVPveMapModel> getMapDetailByCode(std::int64_t code);
    static Ref<OVPveMapModel> getMapDetailByName(const OptString& name);
    static std::vector<Ref<OVPveMapTypeModel>> getAllMapTypes();
    static std::vector<Ref<OVPveMapTypeModel>> getAllMapTypesWithMaps();
    // The daily map (code 305), without details.
    static Ref<OVPveMapModel> getMryx();
    static std::vector<Ref<OVPveBattleRankModel>> getAllPveBattleRank();
    static Ref<OVPveBattleRankModel> getPveBattleRankByCode(std::int64_t code);
    static Ref<OVPveBattleRankModel> getPveBattleRankByRank(std::int64_t rankValue);
    static Ref<OVPveBattleRankModel> getDefaultPveBattleRank();
    static Ref<OVPveMapModel> getMapByItem(std::int64_t mapCode);
    static Ref<OVPveDropItemModel> getItemByCode(std::int64_t itemCode);
    static std::vector<Ref<OVPveDropItemModel>> getPveHonorShopGoods();

private:
    static Ref<OVPveMapModel> fillDetail(Ref<OVPveMapModel> map);
};
