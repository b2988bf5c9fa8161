/*
 * Adds only a table name and a row mapping; queries such as queryWithWhereField are inherited.
 */
#pragma once
// The table "hero_position".
#include "8_db/dbManager/OVDbBase.h"
#include "8_db/hero/OVHeroPositionModel.h"

class OVDbHeroPosition : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;
};
