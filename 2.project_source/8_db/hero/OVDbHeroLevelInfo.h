#pragma once
// The table "hero_level_info".
#include <optional>
#include <string>
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/hero/OVHeroLevelInfoModel.h"

class OVDbHeroLevelInfo : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    // Every level row of the hero, ordered by level (a list, unlike the base).
    std::vector<Ref<OVHeroLevelInfoModel>> getByCode(std::int64_t heroCode) const;
};
