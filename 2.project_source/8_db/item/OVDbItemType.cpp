/*
 * Reads item types and finds the children of a given type. Asking with parent code 0 gives the
 * main types; asking with a main type's code gives its sub types.
 */
#include "8_db/item/OVDbItemType.h"

#include "core/Value.h"
#include "sqlite/SqlResultSet.h"

OptString OVDbItemType::getTableName() const { return std::string("item_type"); }

Ref<NSObject> OVDbItemType::buildModelWithField(SqlResultSet& row) const {
    auto m = New<OVItemTypeModel>();
    m->code = row.intForColumn("code");
    m->parent_code = row.intForColumn("parent_code");
    m->name = text(row, "name");
    return m;
}

std::vector<Ref<OVItemTypeModel>> OVDbItemType::getItemTypeByParentCode(std::int64_t parentCode) const {
    return modelsOf<OVItemTypeModel>(queryWithWhereField(std::string("where parent_code = ?"), {Value(parentCode)}));
}
