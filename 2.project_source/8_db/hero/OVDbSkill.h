/*
 * Adds a table name and a row mapping; its lookups are inherited from OVDbBase.
 */
#pragma once
// The table "skill".
#include "8_db/dbManager/OVDbBase.h"
#include "8_db/hero/OVSkillModel.h"

class OVDbSkill : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;
};
