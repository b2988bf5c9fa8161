/*
 * Adds only a table name and a row mapping; lookups such as getByCode are inherited.
 */
#pragma once
// The table "hero_attr".
#include "8_db/dbManager/OVDbBase.h"
#include "8_db/hero/OVHeroAttrModel.h"

class OVDbHeroAttr : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;
};
