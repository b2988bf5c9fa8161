#pragma once
// The table "PVE_boss".
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/pve/OVPveBossModel.h"

class OVDbPVEBoss : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    // The bosses of the map, table order.
    std::vector<Ref<OVPveBossModel>> getByMapCode(std::int64_t mapCode) const;
    Ref<OVPveBossModel> getByCode(std::int64_t code) const;
    Ref<OVPveBossModel> getByName(const OptString& name) const;
};
