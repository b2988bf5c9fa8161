/*
 * Answers the hero questions of the app by combining the table classes that OVDbManager hands out.
 * Simple lookups pass straight through, while the detail query loads one hero and then fills in
 * its skills, level rows, attributes, relation, positions and recommended items. Skills take a
 * further step that folds the rows of all levels into one model with "/"-joined texts. The methods
 * are static and share no state, so each call fetches its table objects from the manager anew.
 */
#include "8_db/hero/OVDBHeroService.h"

#include "8_db/dbManager/OVDbManager.h"
#include "8_db/hero/OVDbHero.h"
#include "8_db/hero/OVDbHeroAttr.h"
#include "8_db/hero/OVDbHeroLevelInfo.h"
#include "8_db/hero/OVDbHeroPosition.h"
#include "8_db/hero/OVDbHeroRelatePosition.h"
#include "8_db/hero/OVDbHeroRelation.h"
#include "8_db/hero/OVDbHeroSkin.h"
#include "8_db/hero/OVDbSkill.h"
#include "8_db/item/OVDBItemService.h"
#include "core/Value.h"
#include "foundation/StringFormat.h"
#include "foundation/WholeNumber.h"

namespace {
Ref<OVDbManager> manager() { return OVDbManager::shareDbManager(); }

// A stored cooldown in milliseconds as seconds ("8000" → "8", "12500" → "12.5").
std::string secondsText(const OptString& milliseconds) {
    // A missing or unreadable number counts as 0 and gives "0". Dividing by 1000.0 keeps the
    // fraction, and %g drops trailing zeros.
    return format("%g", static_cast<double>(str::wholeNumber<std::int64_t>(milliseconds.value_or("")).value_or(0)) / 1000.0);
}

// Two missing texts do not count as equal; both must be present and match exactly.
bool sameText(const OptString& a, const OptString& b) { return a && b && *a == *b; }

// Appends one level's value to a "/"-joined text and keeps the all-equal mark.
struct LevelColumn {
    std::string joined;
    bool allEqual = true;

    // The value to show and the text to compare are passed separately, because a cooldown is shown
    // in seconds but compared as stored. Once one level differs, the mark stays false for the
    // rest.
    void add(const std::string& value, const OptString& levelText, const OptString& baseText) {
        if (!joined.empty()) joined += "/";
        joined += value;
        if (allEqual) allEqual = sameText(levelText, baseText);
    }
};
}  // namespace

std::vector<Ref<OVHeroModel>> OVDBHeroService::getAllHeros() {
    return FZDbBase::modelsOf<OVHeroModel>(manager()->heroDb()->getAll());
}

// The numbers 1, 2 and 3 are values of the hero's stored type, the same ones OVHeroModel uses to
// choose the growth behind attack.
std::vector<Ref<OVHeroModel>> OVDBHeroService::getHerosOfStr() { return manager()->heroDb()->getHerosByType(1); }
std::vector<Ref<OVHeroModel>> OVDBHeroService::getHerosOfDex() { return manager()->heroDb()->getHerosByType(2); }
std::vector<Ref<OVHeroModel>> OVDBHeroService::getHerosOfInt() { return manager()->heroDb()->getHerosByType(3); }

// For conditions without a "?", since no arguments are bound.
std::vector<Ref<OVHeroModel>> OVDBHeroService::getHeroWithWhereField(const OptString& condition) {
    return getHeroWithWhereField(condition, {});
}

std::vector<Ref<OVHeroModel>> OVDBHeroService::getHeroWithWhereField(const OptString& condition,
                                                                     const std::vector<Value>& args) {
    return FZDbBase::modelsOf<OVHeroModel>(manager()->heroDb()->queryWithWhereField(condition, args));
}

Ref<OVHeroModel> OVDBHeroService::getByCode(std::int64_t code) {
    return as<OVHeroModel>(manager()->heroDb()->getByCode(code));
}

// Reads the asked row first, then every row of the same skill, and writes the combined texts into
// the asked row's model. The name, description and other fields therefore stay those of the level
// that was asked for. Null when the code has no row.
Ref<OVSkillModel> OVDBHeroService::getSkillWithAllCDMPDistanceByCode(std::int64_t code) {
    auto skills = manager()->skillDb();
    auto base = as<OVSkillModel>(skills->getByCode(code));
    if (!base) return nullptr;
    // Codes that differ only in the last digit belong to one skill: 1234 / 10 is 123, which
    // matches 1230 to 1239, the asked row included. Ordering by code fixes the order of the joined
    // values.
    auto levels = FZDbBase::modelsOf<OVSkillModel>(
        skills->queryWithWhereField(std::string("where code/10 = ? order by code"), {Value(code / 10)}));
    LevelColumn cooldowns, costs, ranges;
    for (const auto& level : levels) {
        cooldowns.add(secondsText(level->skill_CD), level->skill_CD, base->skill_CD);
        costs.add(level->expend_MP.value_or(""), level->expend_MP, base->expend_MP);
        ranges.add(level->distance.value_or(""), level->distance, base->distance);
    }
    // The base texts may change only after the loop, which compares every level with them as
    // stored. Levels of 8000, 7000 and 6000 give "8/7/6", while three times 8000 gives just "8".
    base->skill_CD = cooldowns.allEqual ? secondsText(base->skill_CD) : cooldowns.joined;
    // With equal levels the stored text is already right, as cost and range need no unit change.
    if (!costs.allEqual) base->expend_MP = costs.joined;
    if (!ranges.allEqual) base->distance = ranges.joined;
    return base;
}

// Only a missing hero row ends the query with null; a skill that is not found merely leaves its
// model empty.
Ref<OVHeroModel> OVDBHeroService::getDetailByCode(std::int64_t code) {
    auto m = manager();
    auto hero = as<OVHeroModel>(m->heroDb()->getByCode(code));
    if (!hero) return nullptr;
    // The model is a reference to the hero's own member, so assigning through a slot stores the
    // skill in the hero.
    struct Slot {
        std::int64_t code;
        Ref<OVSkillModel>& model;
        const char* key;
    };
    Slot slots[] = {{hero->q_skill, hero->q_skill_model, "Q"},
                    {hero->w_skill, hero->w_skill_model, "W"},
                    {hero->e_skill, hero->e_skill_model, "E"},
                    {hero->r_skill, hero->r_skill_model, "R"}};
    for (auto& slot : slots) {
        // A skill code of 0 means the slot is unused, so its model stays null.
        if (slot.code == 0) continue;
        slot.model = getSkillWithAllCDMPDistanceByCode(slot.code);
        if (slot.model) slot.model->skillKey = std::string(slot.key);
    }
    // This getByCode returns a list, one entry per level, unlike the calls on the next two lines.
    hero->heroLevelInfos = m->herolevelInfoDb()->getByCode(hero->code);
    hero->heroAttr = as<OVHeroAttrModel>(m->heroAttrDb()->getByCode(hero->code));
    hero->heroRelation = as<OVHeroRelationModel>(m->heroRelatioDb()->getByCode(hero->code));
    // The link table turns the hero's code into position codes, and the outer query reads those
    // positions.
    hero->heroPositions = FZDbBase::modelsOf<OVHeroPositionModel>(m->heroPositionDb()->queryWithWhereField(
        std::string("where code in (select position_code from hero_relate_position where hero_code=?)"),
        {Value(hero->code)}));
    // Without stored codes the optional list stays unset, which differs from a list that was
    // looked up and came back empty.
    if (FZDbBase::nonEmpty(hero->recommended_equipment)) {
        hero->recommendedEquipments = OVDBItemService::getItemsInCodes(*hero->recommended_equipment);
    }
    return hero;
}

std::optional<std::vector<Ref<OVHeroModel>>> OVDBHeroService::getHerosByCodes(const std::vector<Value>& codes) {
    return manager()->heroDb()->getHerosByCodes(codes);
}

// The table query returns heroes in its own order, so the result is rebuilt by walking the names.
// Names without a hero are skipped, and a name given twice yields its hero twice.
std::vector<Ref<OVHeroModel>> OVDBHeroService::getHerosByShortNames(const std::vector<std::string>& names) {
    std::vector<Ref<OVHeroModel>> result;
    auto matching = manager()->heroDb()->getHerosByShortNames(names);
    if (!matching) return result;
    for (const auto& name : names) {
        for (const auto& hero : *matching) {
            if (hero->short_name && *hero->short_name == name) {
                result.push_back(hero);
                // Takes only the first hero per name, even if several share a short name.
                break;
            }
        }
    }
    return result;
}

Ref<OVHeroModel> OVDBHeroService::getHeroWithName(const OptString& name) {
    return manager()->heroDb()->getHeroByName(name);
}

// Returns SQL text without running it, so it can serve as a subquery in a hero condition.
std::string OVDBHeroService::getSQLStringSelectHeroCodeFromHeroRelatePositionWithTailed(const OptString& tail) {
    return manager()->heroRelatePositionDb()->getSQLStringSelectHeroCodeFromHeroRelatePositionWithTailed(tail);
}

std::vector<Ref<OVSkinOfHeroModel>> OVDBHeroService::getHeroSkinWithHeroCode(std::int64_t heroCode) {
    return manager()->heroSkinDb()->getHeroSkinWithHeroCode(heroCode);
}

std::optional<std::vector<Ref<OVSkinOfHeroModel>>> OVDBHeroService::getHeroSkinWithSkinCodes(
    const std::vector<Value>& codes) {
    return manager()->heroSkinDb()->getSkinByCodes(codes);
}
