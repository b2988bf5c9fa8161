#pragma once
// The table "item".
#include <optional>
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/item/OVItemModel.h"

class OVDbItem : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    std::vector<Ref<OVItemModel>> getItemByType(std::int64_t type) const;
    // Table order; none for an empty list.
    std::optional<std::vector<Ref<OVItemModel>>> getItemDetailWithSyntheticFormulaCodes(
        const std::vector<Value>& codes) const;
};
