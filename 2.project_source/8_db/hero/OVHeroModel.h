/*
 * Holds a row of the table "hero" together with slots for related data. OVDbHero fills the plain
 * fields, and OVDBHeroService::getDetailByCode fills the attached models and lists, so a hero from
 * a list query has those still empty. The level methods need only the plain fields and work on
 * either kind.
 */
#pragma once
// One hero, with the details the hero detail query attaches, and its values at
// a given level.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "8_db/dbManager/FZDbBase.h"
#include "8_db/hero/OVHeroAttrModel.h"
#include "8_db/hero/OVHeroLevelInfoModel.h"
#include "8_db/hero/OVHeroPositionModel.h"
#include "8_db/hero/OVHeroRelationModel.h"
#include "8_db/hero/OVSkillModel.h"
#include "8_db/item/OVItemModel.h"

class OVHeroModel : public NSObject {
public:
    std::int64_t code = 0;
    OptString name;
    OptString short_name;
    std::int64_t type = 0;         // 1 strength, 2 agility, 3 intelligence
    std::int64_t attack_type = 0;  // 0 melee, 1 ranged, other both
    OptString icon;
    std::int64_t gold = 0;
    std::int64_t e_money = 0;
    // 0 or 1 after reading; the lists by type put the ones first.
    std::int64_t is_new = 0;
    bool isActivity = false;
    OptString desc;
    std::int64_t physical = 0;
    std::int64_t existence = 0;
    std::int64_t difficult = 0;
    std::int64_t magic = 0;
    // Skill codes for the four slots; 0 means the slot has no skill.
    std::int64_t q_skill = 0;
    std::int64_t w_skill = 0;
    std::int64_t e_skill = 0;
    std::int64_t r_skill = 0;
    // The part of the health formula that does not depend on power.
    std::int64_t baseLife = 0;
    // The three main attributes at level 1, already divided by 100 and cut to whole numbers.
    std::int64_t power = 0;
    std::int64_t intelligence = 0;
    std::int64_t agile = 0;
    // Gain per level, also divided by 100 but with its fraction kept.
    double power_growth = 0;
    double intelligence_growth = 0;
    double agile_growth = 0;
    std::int64_t initial_defense = 0;
    std::int64_t initial_attack = 0;
    // Not used by getMaxAttackAtLevel, which starts from magic_max_attack.
    std::int64_t max_attack = 0;
    // The stored health and mana; the level methods compute theirs from the attributes instead.
    std::int64_t hp = 0;
    std::int64_t mp = 0;
    // Start values of the attack formulas at level 1.
    std::int64_t magic_min_attack = 0;
    std::int64_t magic_max_attack = 0;
    std::int64_t defense = 0;
    double blood_growth = 0;
    double move = 0;
    OptString story;
    // Item codes as one text, which the detail query resolves into recommendedEquipments.
    OptString recommended_equipment;
    OptString strategy;
    OptString use_it_desc;
    OptString defense_it_desc;
    std::int64_t channel = 0;
    OptString addition1;
    OptString addition2;
    OptString addtime;

    // Null until the detail query runs, and afterwards too for a slot whose skill is 0 or not
    // found.
    Ref<OVSkillModel> q_skill_model;
    Ref<OVSkillModel> w_skill_model;
    Ref<OVSkillModel> e_skill_model;
    Ref<OVSkillModel> r_skill_model;
    Ref<OVHeroAttrModel> heroAttr;
    Ref<OVHeroRelationModel> heroRelation;
    // Unset means not loaded; an empty list means the query found no rows.
    std::optional<std::vector<Ref<OVHeroLevelInfoModel>>> heroLevelInfos;
    std::optional<std::vector<Ref<OVHeroPositionModel>>> heroPositions;
    // Also stays unset after the detail query when recommended_equipment is empty.
    std::optional<std::vector<Ref<OVItemModel>>> recommendedEquipments;

    // "" without an icon.
    std::string getIconUrlString() const;

    // Values at level `level` (1 for the first level).
    double getPowerAtLevel(std::int64_t level) const;
    double getHpAtLevel(std::int64_t level) const;
    double getMPAtLevel(std::int64_t level) const;
    double getMinAttackAtLevel(std::int64_t level) const;
    double getMaxAttackAtLevel(std::int64_t level) const;
    double getAvrageAttackAtLevel(std::int64_t level) const;
    double getAttackSpeedAtLevel(std::int64_t level) const;
    double getDefenseAtLevel(std::int64_t level) const;
    double getDamageReduceAtLevel(std::int64_t level) const;

private:
    // The growth that drives attack: by main attribute.
    double attackGrowth() const;
};
