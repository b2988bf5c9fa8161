/*
 * Declares the access to item types, whose parent codes form a tree that is read one level per
 * query.
 */
#pragma once
// The table "item_type".
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/item/OVItemTypeModel.h"

class OVDbItemType : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    std::vector<Ref<OVItemTypeModel>> getItemTypeByParentCode(std::int64_t parentCode) const;
};
