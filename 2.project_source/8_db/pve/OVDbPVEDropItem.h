#pragma once
// The table "pve_drop_item" (drops and honour-shop goods).
#include <optional>
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/pve/OVPveDropItemModel.h"

class OVDbPVEDropItem : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    // Table order; none for an empty list.
    std::optional<std::vector<Ref<OVPveDropItemModel>>> getDropItemWithCodes(const std::vector<Value>& codes) const;
    std::vector<Ref<OVPveDropItemModel>> queryHonorShopGoods() const;
};
