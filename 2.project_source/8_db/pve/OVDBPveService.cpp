/*
 * Answers the PVE queries of the screens by combining several tables of the shared game database.
 * Plain lookups return what one table holds; the two map detail lookups pass their map through
 * fillDetail, which adds drops, bosses, heroes and skills with further queries. The code lists it
 * follows are comma-separated texts stored in the map and boss rows.
 */
#include "8_db/pve/OVDBPveService.h"

#include "8_db/dbManager/OVDbCodeList.h"
#include "8_db/dbManager/OVDbManager.h"
#include "8_db/hero/OVDbHero.h"
#include "8_db/pve/OVDbPVEBattle.h"
#include "8_db/pve/OVDbPVEBoss.h"
#include "8_db/pve/OVDbPVEDropItem.h"
#include "8_db/pve/OVDbPVEMap.h"
#include "8_db/pve/OVDbPVEMapType.h"
#include "8_db/pve/OVDbPveBossSkill.h"
#include "core/Value.h"

namespace {
Ref<OVDbManager> manager() { return OVDbManager::shareDbManager(); }

// The pieces of a comma-separated code text, empty pieces kept.
std::vector<Value> codeElements(const std::string& text) {
    // A text such as "3,,7" gives three values, the middle one empty.
    auto pieces = OVDbCodeList::split(text);
    return std::vector<Value>(pieces.begin(), pieces.end());
}
}  // namespace

std::vector<Ref<OVPveMapModel>> OVDBPveService::getAllMap() {
    return FZDbBase::modelsOf<OVPveMapModel>(manager()->pveMapDb()->getAll());
}

std::vector<Ref<OVPveMapModel>> OVDBPveService::getMapsByType(std::int64_t type) {
    return manager()->pveMapDb()->getMapsByType(type);
}

Ref<OVPveMapModel> OVDBPveService::fillDetail(Ref<OVPveMapModel> map) {
    // Lets the detail lookups pass on a missing map without checking it themselves.
    if (!map) return nullptr;
    auto m = manager();
    // An absent text leaves dropItemArray unset and costs no query.
    if (map->drop_items) {
        auto codes = codeElements(*map->drop_items);
        if (!codes.empty()) map->dropItemArray = m->pveDropItemDb()->getDropItemWithCodes(codes);
    }
    auto bosses = m->pveBossDb()->getByMapCode(map->code);
    // Each boss costs one skill query, plus one for its heroes and one for its drops where those
    // texts are present. A map with 3 fully described bosses needs up to 9 queries here.
    for (auto& boss : bosses) {
        if (boss->recommended_hero) {
            boss->recommendedHeros = m->heroDb()->getHerosByCodes(codeElements(*boss->recommended_hero));
        }
        if (boss->drop_items) {
            auto codes = codeElements(*boss->drop_items);
            if (!codes.empty()) boss->dropItemArray = m->pveDropItemDb()->getDropItemWithCodes(codes);
        }
        boss->skillDescriptions = m->pveBossSkillDb()->getBossSkillsWithCode(boss->code);
    }
    // Moved last, because the loop above still needs the local list.
    map->bossArray = std::move(bosses);
    return map;
}

Ref<OVPveMapModel> OVDBPveService::getMapDetailByCode(std::int64_t code) {
    return fillDetail(as<OVPveMapModel>(manager()->pveMapDb()->getByCode(code)));
}

Ref<OVPveMapModel> OVDBPveService::getMapDetailByName(const OptString& name) {
    return fillDetail(manager()->pveMapDb()->getByName(name));
}

std::vector<Ref<OVPveMapTypeModel>> OVDBPveService::getAllMapTypes() {
    return FZDbBase::modelsOf<OVPveMapTypeModel>(manager()->pveMapTypeDb()->getAll());
}

std::vector<Ref<OVPveMapTypeModel>> OVDBPveService::getAllMapTypesWithMaps() {
    auto types = getAllMapTypes();
    // Runs one query per type on top of the one for the types, so 5 types take 6 queries. The maps
    // come without their details.
    for (auto& type : types) type->pveMaps = getMapsByType(type->code);
    return types;
}

Ref<OVPveMapModel> OVDBPveService::getMryx() { return as<OVPveMapModel>(manager()->pveMapDb()->getByCode(305)); }

std::vector<Ref<OVPveBattleRankModel>> OVDBPveService::getAllPveBattleRank() {
    return manager()->pveBattleDb()->getAllPveBattleRank();
}

Ref<OVPveBattleRankModel> OVDBPveService::getPveBattleRankByCode(std::int64_t code) {
    return as<OVPveBattleRankModel>(manager()->pveBattleDb()->getByCode(code));
}

Ref<OVPveBattleRankModel> OVDBPveService::getPveBattleRankByRank(std::int64_t rankValue) {
    // Searches the rank_value column, which is separate from the code used by
    // getPveBattleRankByCode.
    return as<OVPveBattleRankModel>(manager()->pveBattleDb()->getItemByValue(Value(rankValue), "rank_value"));
}

// The default is the rank stored under code 1.
Ref<OVPveBattleRankModel> OVDBPveService::getDefaultPveBattleRank() { return getPveBattleRankByCode(1); }

Ref<OVPveMapModel> OVDBPveService::getMapByItem(std::int64_t mapCode) {
    // Takes a map code and returns the bare map; getMapDetailByCode takes the same code and adds
    // drops and bosses.
    return as<OVPveMapModel>(manager()->pveMapDb()->getByCode(mapCode));
}

Ref<OVPveDropItemModel> OVDBPveService::getItemByCode(std::int64_t itemCode) {
    return as<OVPveDropItemModel>(manager()->pveDropItemDb()->getByCode(itemCode));
}

std::vector<Ref<OVPveDropItemModel>> OVDBPveService::getPveHonorShopGoods() {
    return manager()->pveDropItemDb()->queryHonorShopGoods();
}
