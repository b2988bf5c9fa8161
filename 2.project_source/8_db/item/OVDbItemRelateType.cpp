/*
 * Reads the link table between item types and items. A lookup by type code yields link models
 * holding just the two codes; loading the items themselves takes a further query on the item
 * table.
 */
#include "8_db/item/OVDbItemRelateType.h"

#include "core/Value.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbItemRelateType::getTableName() const { return std::string("item_relate_type"); }

Ref<NSObject> OVDbItemRelateType::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVItemRelateTypeModel>();
    m->item_code = row.intForColumn("item_code");
    m->item_type_code = row.intForColumn("item_type_code");
    return m;
}

std::vector<Ref<OVItemRelateTypeModel>> OVDbItemRelateType::getItemCodeWithItemTypeCode(
    std::int64_t typeCode) const {
    return modelsOf<OVItemRelateTypeModel>(
        queryWithWhereField(std::string("where item_type_code = ?"), {Value(typeCode)}));
}
