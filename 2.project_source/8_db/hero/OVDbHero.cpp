/*
 * Reads the table "hero" and turns its rows into OVHeroModel objects. The queries supply a
 * condition or a code list, and each resulting row passes through buildModelWithField, the one
 * place where columns are matched to fields and stored units are converted. Skills, positions and
 * the other attached details are not filled here; the hero service adds them.
 */
#include "8_db/hero/OVDbHero.h"

#include "8_db/dbManager/OVDbCodeList.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbHero::getTableName() const { return std::string("hero"); }

// Column names are matched as text at run time, so a renamed column must be changed here too.
Ref<NSObject> OVDbHero::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVHeroModel>();
    m->code = row.intForColumn("code");
    m->short_name = text(row, "short_name");
    m->name = text(row, "name");
    m->type = row.intForColumn("type");
    m->attack_type = row.intForColumn("attack_type");
    m->icon = text(row, "icon");
    // The table spells this column "glod", and the name here has to match it.
    m->gold = row.intForColumn("glod");
    m->e_money = row.intForColumn("e_money");
    m->desc = text(row, "description");
    m->physical = row.intForColumn("physical");
    m->existence = row.intForColumn("existence");
    m->difficult = row.intForColumn("difficult");
    m->magic = row.intForColumn("magic");
    m->q_skill = row.intForColumn("q_skill");
    m->w_skill = row.intForColumn("w_skill");
    m->e_skill = row.intForColumn("e_skill");
    m->r_skill = row.intForColumn("r_skill");
    // Main attributes are stored in hundredths.
    m->power = row.intForColumn("power") / 100;
    // Whole-number division drops the remainder, so a stored 2350 becomes 23.
    m->intelligence = row.intForColumn("intelligence") / 100;
    m->agile = row.intForColumn("agile") / 100;
    // Growth per level keeps its fraction: a stored 250 becomes 2.5. The level formulas multiply
    // it by the number of levels gained, so rounding here would add up.
    m->power_growth = row.doubleForColumn("power_growth") / 100.0;
    m->intelligence_growth = row.doubleForColumn("intelligence_growth") / 100.0;
    m->agile_growth = row.doubleForColumn("agile_growth") / 100.0;
    m->initial_defense = row.intForColumn("initial_defense");
    m->initial_attack = row.intForColumn("initial_attack");
    m->max_attack = row.intForColumn("max_attack");
    m->mp = row.intForColumn("MP");
    m->hp = row.intForColumn("HP");
    m->magic_min_attack = row.intForColumn("magic_min_attack");
    m->magic_max_attack = row.intForColumn("magic_max_attack");
    m->defense = row.intForColumn("defense");
    m->blood_growth = row.doubleForColumn("blood_growth");
    m->move = row.doubleForColumn("move");
    m->story = text(row, "story");
    m->recommended_equipment = text(row, "recommended_equipment");
    m->strategy = text(row, "strategy");
    m->use_it_desc = text(row, "use_it_desc");
    m->defense_it_desc = text(row, "defense_it_desc");
    m->channel = row.intForColumn("channel");
    m->addition1 = text(row, "addition1");
    m->addition2 = text(row, "addition2");
    m->isActivity = row.intForColumn("is_activity") != 0;
    // Any nonzero value is reduced to 1.
    m->is_new = row.intForColumn("is_new") != 0 ? 1 : 0;
    m->baseLife = row.intForColumn("base_life");
    m->addtime = text(row, "addtime");
    return m;
}

std::vector<Ref<OVHeroModel>> OVDbHero::getHerosByType(std::int64_t type) const {
    return modelsOf<OVHeroModel>(
        queryWithWhereField(std::string("where type = ? order by is_new desc,addtime desc"), {Value(type)}));
}

// An empty list returns no value at all, while codes that match nothing return an empty list, so
// callers can tell the two apart.
std::optional<std::vector<Ref<OVHeroModel>>> OVDbHero::getHerosByCodes(const std::vector<Value>& codes) const {
    if (codes.empty()) return std::nullopt;
    OVDbCodeList list = OVDbCodeList::fromValues(codes);
    return modelsOf<OVHeroModel>(list.query(*this));
}

// A missing name returns null before any query is made.
Ref<OVHeroModel> OVDbHero::getHeroByName(const OptString& name) const {
    if (!name) return nullptr;
    auto list = queryWithWhereField(std::string("where name = ?"), {Value(*name)});
    return list.empty() ? nullptr : as<OVHeroModel>(list.front());
}

std::optional<std::vector<Ref<OVHeroModel>>> OVDbHero::getHerosByShortNames(
    const std::vector<std::string>& names) const {
    if (names.empty()) return std::nullopt;
    // An empty name matches no hero; it must not empty the whole list (the
    // code list selects nothing when it holds an empty element).
    std::vector<Value> args;
    // Trimming only tests for blank names; the name itself is passed on with its spaces.
    for (const auto& name : names) {
        if (!str::trim(name).empty()) args.emplace_back(name);
    }
    // Names that were all blank give an empty list, not the missing value that an empty input
    // gives: {"", " "} returns an empty list, {} returns none.
    if (args.empty()) return std::vector<Ref<OVHeroModel>>{};
    // The second argument makes the list match "short_name" instead of the default column. The
    // arguments are moved away here and must not be used afterwards.
    return modelsOf<OVHeroModel>(OVDbCodeList(std::move(args)).query(*this, "short_name"));
}
