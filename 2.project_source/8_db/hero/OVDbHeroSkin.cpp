/*
 * Reads hero skins, either all those of one hero or a chosen set of skin codes, and maps both
 * results through the same buildModelWithField.
 */
#include "8_db/hero/OVDbHeroSkin.h"

#include "8_db/dbManager/OVDbCodeList.h"
#include "core/Value.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbHeroSkin::getTableName() const { return std::string("hero_skin"); }

Ref<NSObject> OVDbHeroSkin::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVSkinOfHeroModel>();
    m->code = row.intForColumn("code");
    m->name = text(row, "name");
    m->heroCode = row.intForColumn("hero_code");
    m->heroName = text(row, "hero_name");
    m->gold = row.intForColumn("gold");
    m->soulStone = row.intForColumn("soul_stone");
    m->desc = text(row, "description");
    m->icon = text(row, "icon");
    m->exchangeFlag = row.intForColumn("exchange_flag");
    return m;
}

// Filters on the owning hero's code, not on the skin's own; a hero without skins gives an empty
// list.
std::vector<Ref<OVSkinOfHeroModel>> OVDbHeroSkin::getHeroSkinWithHeroCode(std::int64_t heroCode) const {
    return modelsOf<OVSkinOfHeroModel>(queryWithWhereField(std::string("where hero_code = ?"), {Value(heroCode)}));
}

std::optional<std::vector<Ref<OVSkinOfHeroModel>>> OVDbHeroSkin::getSkinByCodes(
    const std::vector<Value>& codes) const {
    // An empty request returns no value without querying, so it differs from codes that match no
    // skin.
    if (codes.empty()) return std::nullopt;
    return modelsOf<OVSkinOfHeroModel>(OVDbCodeList::fromValues(codes).query(*this));
}
