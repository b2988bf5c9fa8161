/*
 * Declares the map type table, adding just a table name and row copy to OVDbBase.
 */
#pragma once
// The table "PVE_map_type".
#include "8_db/dbManager/OVDbBase.h"
#include "8_db/pve/OVPveMapTypeModel.h"

class OVDbPVEMapType : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;
};
