#pragma once
// The hero queries of the screens: lists by main attribute, search conditions,
// one hero with all its details, heroes by codes, names and short names, skins.
// No state; nothing cached; every call reads the database again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "8_db/hero/OVHeroModel.h"
#include "8_db/hero/OVSkinOfHeroModel.h"

class OVDBHeroService {
public:
    static std::vector<Ref<OVHeroModel>> getAllHeros();
    static std::vector<Ref<OVHeroModel>> getHerosOfStr();
    static std::vector<Ref<OVHeroModel>> getHerosOfDex();
    static std::vector<Ref<OVHeroModel>> getHerosOfInt();
    // Any condition text (with its "where"), app-built; `args` bind to its "?".
    static std::vector<Ref<OVHeroModel>> getHeroWithWhereField(const OptString& condition,
                                                               const std::vector<Value>& args);
    static std::vector<Ref<OVHeroModel>> getHeroWithWhereField(const OptString& condition);
    // The plain hero row.
    static Ref<OVHeroModel> getByCode(std::int64_t code);
    // The skill with cooldown, mana cost and range over all its levels.
    static Ref<OVSkillModel> getSkillWithAllCDMPDistanceByCode(std::int64_t code);
    // The hero with its skills, levels, attributes, relation, positions and
    // recommended items.
    static Ref<OVHeroModel> getDetailByCode(std::int64_t code);
    static std::optional<std::vector<Ref<OVHeroModel>>> getHerosByCodes(const std::vector<Value>& codes);
    // Heroes in the order of the names, one per name that has a hero.
    static std::vector<Ref<OVHeroModel>> getHerosByShortNames(const std::vector<std::string>& names);
    static Ref<OVHeroModel> getHeroWithName(const OptString& name);
    static std::string getSQLStringSelectHeroCodeFromHeroRelatePositionWithTailed(const OptString& tail);
    static std::vector<Ref<OVSkinOfHeroModel>> getHeroSkinWithHeroCode(std::int64_t heroCode);
    static std::optional<std::vector<Ref<OVSkinOfHeroModel>>> getHeroSkinWithSkinCodes(
        const std::vector<Value>& codes);
};
