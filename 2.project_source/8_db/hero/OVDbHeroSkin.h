#pragma once
// The table "hero_skin".
#include <optional>
#include <string>
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/hero/OVSkinOfHeroModel.h"

class OVDbHeroSkin : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    // Table order.
    std::vector<Ref<OVSkinOfHeroModel>> getHeroSkinWithHeroCode(std::int64_t heroCode) const;
    // Table order; none for an empty list.
    std::optional<std::vector<Ref<OVSkinOfHeroModel>>> getSkinByCodes(const std::vector<Value>& codes) const;
};
