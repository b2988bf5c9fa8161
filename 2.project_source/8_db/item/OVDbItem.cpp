/*
 * Maps rows of the item table to OVItemModel objects and runs two lookups on it, by type and by a
 * list of codes. Both hand their query result to modelsOf, which yields typed models;
 * buildModelWithField supplies the mapping from one row to one model.
 */
#include "8_db/item/OVDbItem.h"

#include "8_db/dbManager/OVDbCodeList.h"
#include "core/Value.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbItem::getTableName() const { return std::string("item"); }

// The strings are column names and must match the table exactly, including the spelling aglity.
// syntheticFormulas and relateItems are not columns, so they stay unset here and other code has to
// fill them.
Ref<NSObject> OVDbItem::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVItemModel>();
    m->code = row.intForColumn("code");
    m->name = text(row, "name");
    m->use_type = row.intForColumn("use_type");
    m->icon = text(row, "icon");
    m->attributes = text(row, "attributes");
    m->brief_introduction = text(row, "brief_introduction");
    m->addition_skill_desc = text(row, "addition_skill_desc");
    m->skill = row.intForColumn("skill");
    m->synthetic_formula = text(row, "synthetic_formula");
    m->relate_items = text(row, "relate_items");
    m->strength = row.intForColumn("strength");
    m->aglity = row.intForColumn("aglity");
    m->intelligence = row.intForColumn("intelligence");
    m->speed = row.intForColumn("speed");
    m->attack_speed = row.intForColumn("attack_speed");
    m->attack_min = row.intForColumn("attack_min");
    m->attack_max = row.intForColumn("attack_max");
    m->defense_short = row.intForColumn("defense_short");
    m->defense_long = row.intForColumn("defense_long");
    m->add_life = row.intForColumn("add_life");
    m->add_magic = row.intForColumn("add_magic");
    m->dodge = row.intForColumn("dodge");
    m->life_steal = row.intForColumn("life_steal");
    m->price = row.intForColumn("price");
    return m;
}

std::vector<Ref<OVItemModel>> OVDbItem::getItemByType(std::int64_t type) const {
    return modelsOf<OVItemModel>(queryWithWhereField(std::string("where type = ?"), {Value(type)}));
}

std::optional<std::vector<Ref<OVItemModel>>> OVDbItem::getItemDetailWithSyntheticFormulaCodes(
    const std::vector<Value>& codes) const {
    // No codes gives nullopt without running a query. Codes that match no row give a present but
    // empty list instead, so callers can tell the two cases apart.
    if (codes.empty()) return std::nullopt;
    return modelsOf<OVItemModel>(OVDbCodeList::fromValues(codes).query(*this));
}
