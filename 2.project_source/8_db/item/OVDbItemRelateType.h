#pragma once
// The table "item_relate_type": links from types to items.
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/item/OVItemRelateTypeModel.h"

class OVDbItemRelateType : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    std::vector<Ref<OVItemRelateTypeModel>> getItemCodeWithItemTypeCode(std::int64_t typeCode) const;
};
