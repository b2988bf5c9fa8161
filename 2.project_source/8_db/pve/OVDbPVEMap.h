#pragma once
// The table "PVE_map".
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/pve/OVPveMapModel.h"

class OVDbPVEMap : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    // Maps of the type, without those of mode 2; table order.
    std::vector<Ref<OVPveMapModel>> getMapsByType(std::int64_t type) const;
    Ref<OVPveMapModel> getByName(const OptString& name) const;
};
