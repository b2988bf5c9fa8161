#pragma once
// The table "hero_relate_position".
#include <optional>
#include <string>
#include <vector>

#include "8_db/dbManager/OVDbBase.h"
#include "8_db/hero/OVHeroRelatePositionModel.h"

class OVDbHeroRelatePosition : public OVDbBase {
public:
    OptString getTableName() const override;
    Ref<NSObject> buildModelWithField(SqlResultSet& row) const override;

    // "select hero_code from hero_relate_position <tail> ", not run.
    std::string getSQLStringSelectHeroCodeFromHeroRelatePositionWithTailed(const OptString& tail) const;
};
