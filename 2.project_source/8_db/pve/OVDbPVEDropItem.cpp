/*
 * Reads drop items as models, by a list of codes or as the goods of the honour shop. Both queries
 * narrow the generic row objects with modelsOf, so buildModelWithField has to keep creating
 * OVPveDropItemModel.
 */
#include "8_db/pve/OVDbPVEDropItem.h"

#include "8_db/dbManager/OVDbCodeList.h"
#include "core/Value.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbPVEDropItem::getTableName() const { return std::string("pve_drop_item"); }

Ref<NSObject> OVDbPVEDropItem::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVPveDropItemModel>();
    m->code = row.intForColumn("code");
    m->name = text(row, "name");
    m->icon = text(row, "icon");
    m->desc = text(row, "description");
    m->glory_point = row.intForColumn("glory_point");
    m->glory_shop = row.intForColumn("glory_shop");
    m->rank = row.intForColumn("rank");
    m->shop_limit_num = row.intForColumn("shop_limit_num");
    return m;
}

std::optional<std::vector<Ref<OVPveDropItemModel>>> OVDbPVEDropItem::getDropItemWithCodes(
    const std::vector<Value>& codes) const {
    // An empty code list gets no value instead of an empty list, and no query is run for it.
    if (codes.empty()) return std::nullopt;
    return modelsOf<OVPveDropItemModel>(OVDbCodeList::fromValues(codes).query(*this));
}

std::vector<Ref<OVPveDropItemModel>> OVDbPVEDropItem::queryHonorShopGoods() const {
    return modelsOf<OVPveDropItemModel>(queryWithWhereField(std::string("where glory_shop = '1'")));
}
